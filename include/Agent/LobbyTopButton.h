#pragma once
#include <string>

// One button of the hall's top bar; its param goes to IAgent::OnTopButton when tapped.
struct LobbyTopButton {
    std::string img;
    std::string tipImg;
    int param = 0;
};
