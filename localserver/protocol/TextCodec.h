#pragma once
#include <string>

namespace localserver {

// The clients type UTF-8 and the wire's server texts are GBK: the text in GBK, false when it is not
// UTF-8 or has no GBK form.
bool Utf8ToGbk(const std::string& utf8, std::string& gbk);

} // namespace localserver
