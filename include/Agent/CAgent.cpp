#include "include/Agent/CAgent.h"

CAgent* CAgent::GetInstance() {
    static CAgent* s_instance = new CAgent();
    return s_instance;
}
