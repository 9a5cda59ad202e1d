#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "localserver/Players.h"
#include "localserver/protocol/Bodies.h"

namespace localserver {

// Synthesis, 51/105 {i32 recipe id} → 51/106 {i32 recipe id, u8 success, u8 0, u16 prize mask}
// and the balances 53/100. The recipes are the bundle's "synthesis.xml" (the same ids, conditions
// and prizes); the chance follows the server's seed. Loop thread only.
class SynthesisService {
public:
    static constexpr uint16_t kMain = 51;
    static constexpr uint16_t kStart = 105;
    static constexpr uint16_t kResult = 106;

    // Reward kinds of conditions and prizes.
    enum Kind : int32_t { kGold = 0, kIngots = 1, kJCoins = 2, kExperience = 3, kItem = 4, kCharm = 5 };
    struct Amount {
        int32_t kind;
        int32_t count;
        int32_t itemId;  // for kItem
    };
    struct Prize {
        Amount amount;
        uint16_t percent;  // chance of this prize within a success
    };
    struct Recipe {
        int32_t id;
        uint16_t percent;  // chance of success
        std::vector<Amount> conditions;
        std::vector<Prize> prizes;
    };

    explicit SynthesisService(uint32_t seed = 1);

    // The result of a start: `error` set when the client asked for what it may not (unknown
    // recipe, a condition not met: its dialog keeps the button disabled then); the answer is sent
    // either way so that the client's animation ends.
    struct Outcome {
        int32_t recipeId = 0;
        bool success = false;
        uint16_t mask = 0;
        std::string error;
    };
    // Checks and consumes the conditions, rolls the chance and grants the prizes to the player.
    Outcome Start(Player& player, int32_t recipeId);

    static Bytes ResultBody(const Outcome& outcome);
    static bool ReadStart(const Bytes& body, int32_t& recipeId, std::string& why);

    const std::vector<Recipe>& Recipes() const { return m_recipes; }

private:
    static int64_t Held(const PlayerProfile& p, const Amount& a);
    static void Add(PlayerProfile& p, const Amount& a, int32_t sign);
    bool Roll(uint16_t percent);

    std::vector<Recipe> m_recipes;
    std::mt19937 m_random;
};

} // namespace localserver
