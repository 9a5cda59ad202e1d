#pragma once
#include <string>
#include <utility>
#include <vector>

class TiXmlElement;

// What the card-guessing game reads of "MiniGame.xml" (section "MiniGameGuess2") and of
// "minigameclient.xml" (section "MiniGameGuess"). Reading stops at the first gap; what was read
// before it stays.
struct GuessConfig {
    int resourceMode = 0;          // 1: the image names are sprite frames, else picture files
    std::string imagePath;         // kept; nothing uses it
    std::vector<std::string> images;
    std::vector<int> groups[3];    // card ids shown when side 0 wins, side 1 wins, on a draw
    std::string note;
    std::vector<std::pair<std::string, std::string>> ranking;  // (name, star), file order

    // The section of "MiniGame.xml"; false at the first missing element.
    bool ReadGame(const TiXmlElement* section);
    // The "MiniGameGuess" section of "minigameclient.xml"; false when a user lacks its name (the
    // list ends there).
    bool ReadRanking(const TiXmlElement* section);
};
