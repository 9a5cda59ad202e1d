/*
 * Times the card rules on 4096 prepared hands: the search for a bigger play, alone and with the
 * hand's analysis, and the classification of a selection, alone and with the comparison against
 * the last play. Cases() builds the set once and the benchmarks only read it, stepping through in
 * order and wrapping at the end. What stands before a benchmark's state loop is not timed.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "table/cards/CardRules.h"

namespace {

constexpr size_t kCases = 4096;

struct Case {
    uint8_t hand[16];
    uint8_t selection[16];
    uint8_t selectionCount;
    CardCombo last;
};

// A random shape over random ranks; runs of three to six ranks.
CardCombo RandomPlay(std::mt19937& rng) {
    CardCombo combo;
    combo.type = std::uniform_int_distribution<int>(1, 8)(rng);
    // Types up to kComboFour cover a single rank, so lowest and highest are equal; the rest span
    // several.
    if (combo.type <= kComboFour) {
        combo.lowest = combo.highest = static_cast<uint8_t>(std::uniform_int_distribution<int>(1, 13)(rng));
    } else {
        const int length = std::uniform_int_distribution<int>(3, 6)(rng);
        // The upper bound keeps the run within rank 13: a length of 6 allows a lowest of 1 to 8,
        // and 8 + 6 - 1 = 13.
        combo.lowest = static_cast<uint8_t>(std::uniform_int_distribution<int>(1, 13 - length + 1)(rng));
        combo.highest = static_cast<uint8_t>(combo.lowest + length - 1);
    }
    return combo;
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = [] {
        // The fixed seed makes runs comparable, though only with the same standard library: the
        // distributions and std::shuffle may differ between implementations.
        std::mt19937 rng(20240531);
        std::vector<uint8_t> deck;
        for (int rank = 1; rank <= 13; ++rank) {
            for (int suit = 0; suit < 4; ++suit) {
                // Rank in the high four bits, suit in the low four: rank 13, suit 3 is 13 * 16 + 3
                // = 211. Sorting the bytes therefore sorts by rank first.
                deck.push_back(static_cast<uint8_t>(rank << 4 | suit));
            }
        }
        std::vector<Case> out(kCases);
        for (Case& c : out) {
            // The deck is reshuffled from its last order, never refilled; it stays 52 different
            // cards, so a hand holds no duplicates.
            std::shuffle(deck.begin(), deck.end(), rng);
            std::copy(deck.begin(), deck.begin() + 16, c.hand);
            // Selections: a random run of hand cards in rank order, so that real plays occur.
            std::vector<uint8_t> sorted(c.hand, c.hand + 16);
            std::sort(sorted.begin(), sorted.end());
            const int from = std::uniform_int_distribution<int>(0, 15)(rng);
            // Keeps the run inside the hand and never empty: from 10 allows 1 to 6 cards, from 15
            // just one.
            const int count = std::uniform_int_distribution<int>(1, 16 - from)(rng);
            std::copy(sorted.begin() + from, sorted.begin() + from + count, c.selection);
            c.selectionCount = static_cast<uint8_t>(count);
            c.last = RandomPlay(rng);
        }
        return out;
    }();
    return cases;
}

void BM_FindBiggerCombo(benchmark::State& state) {
    const int bomb = static_cast<int>(state.range(0));
    const auto& cases = Cases();
    std::vector<CardAnalysis> hands;
    for (const Case& c : cases) {
        // Analysed ahead of the timed loop, in the order of the cases, so that hands[i] belongs to
        // cases[i] and only the search is measured.
        hands.push_back(AnalyseCards(0, c.hand, 16));
    }
    size_t i = 0;
    for (auto _ : state) {
        // DoNotOptimize keeps the compiler from dropping a search whose result nobody uses.
        benchmark::DoNotOptimize(FindBiggerCombo(cases[i].last, hands[i], bomb));
        i = (i + 1) % kCases;
    }
    state.SetLabel("goal: under 1 ms a search, a tap's small share of a 33 ms frame");
}
// Registers two runs, one with 0 and one with 1 as the search's last argument.
BENCHMARK(BM_FindBiggerCombo)->Arg(0)->Arg(1);

// What one hint press costs: the hand's analysis and the search.
void BM_AnalyseAndFind(benchmark::State& state) {
    const int bomb = static_cast<int>(state.range(0));
    const auto& cases = Cases();
    size_t i = 0;
    for (auto _ : state) {
        // Inside the loop on purpose: the gap to BM_FindBiggerCombo is the cost of the analysis.
        const CardAnalysis hand = AnalyseCards(0, cases[i].hand, 16);
        benchmark::DoNotOptimize(FindBiggerCombo(cases[i].last, hand, bomb));
        i = (i + 1) % kCases;
    }
    state.SetLabel("goal: under 1 ms a hint press, a small share of a 33 ms frame");
}
BENCHMARK(BM_AnalyseAndFind)->Arg(0)->Arg(1);

// Selections of 1 to 16 hand cards, analysed and classified.
void BM_ClassifyCards(benchmark::State& state) {
    const auto& cases = Cases();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ClassifyCards(0, cases[i].selection, cases[i].selectionCount));
        i = (i + 1) % kCases;
    }
    state.SetLabel("goal: under 0.1 ms a selection");
}
BENCHMARK(BM_ClassifyCards);

// The play button's check: classify the selection and compare it with the last play.
void BM_ClassifyAndBeat(benchmark::State& state) {
    const auto& cases = Cases();
    size_t i = 0;
    for (auto _ : state) {
        const CardCombo play = ClassifyCards(0, cases[i].selection, cases[i].selectionCount);
        benchmark::DoNotOptimize(CanBeat(cases[i].last, play, 1));
        i = (i + 1) % kCases;
    }
    state.SetLabel("goal: under 0.1 ms a play check");
}
BENCHMARK(BM_ClassifyAndBeat);

}  // namespace
