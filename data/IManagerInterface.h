#pragma once

// Common base of the registry's table interfaces; it carries no operation of its own.
class IManagerInterface {
public:
    virtual ~IManagerInterface() {}
};
