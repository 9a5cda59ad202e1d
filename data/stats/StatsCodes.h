#pragma once
#include <cstdint>

// Event codes (cmdtype) of the statistics.
enum StatsEvent : int32_t {
    STATS_LOADING_ENTERED = 1,        // followed at once by STATS_LOADING_ENTERED_2
    STATS_LOADING_ENTERED_2 = -2,
    STATS_FIRST_DOWNLOAD = 2,         // the first download result of the run; once per run
    STATS_LOGIN_OK = 4,
    STATS_LOGIN_FAILED = 5,
    STATS_APP_EXIT = 6,
    STATS_HELP_OPENED = 8,
    STATS_SIGN_IN_PRIZE = 9,
    STATS_LOUDSPEAKER = 10,           // the hall's broadcast strip tapped, or a loudspeaker bought
    STATS_RECHARGE_OPENED = 13,
    STATS_RANKING_OPENED = 14,
    STATS_SHOP_OPENED = 15,           // the shop or the synthesis screen
    STATS_ITEM_USED = 19,             // param: the item's number
    STATS_ITEM_BOUGHT = 20,           // param: the item's number
    STATS_MAIN_MISSIONS_OPENED = 21,
    STATS_SUB_MISSIONS_OPENED = 22,
    STATS_MAIN_MISSION_SUBMITTED = 23,
    STATS_OTHER_MISSION_SUBMITTED = 24,
};

// Action codes (act, val).
constexpr int32_t kStatsActLifecycle = 1;
constexpr int32_t kStatsValLoadingEntered = 1;
constexpr int32_t kStatsValHallEntered = 2;
