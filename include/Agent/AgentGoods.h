#pragma once
#include <string>

// One product that the channel sells, as "Agent.xml" lists it.
struct AgentGoods {
    int id = 0;
    int telecomsOper = 0;  // 0: offered on every operator
    std::string name;
    std::string desc;
    int price = 0;  // in the channel's price unit; a payment's fee is price times the count
    bool hide = false;
    std::string icon;
    std::string firstChargeIcon;
};
