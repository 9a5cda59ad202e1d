// Packet cipher throughput beside memcpy of the same bytes. Each cipher run also reports
// "x_memcpy": its time per packet divided by memcpy's for the same length (goal: 10 or less).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "core/net/CEncrypt.h"

namespace {

// memcpy's time for `length` bytes, in ns, measured on the spot.
double MemcpyNanos(size_t length) {
    std::vector<uint8_t> from(length, 0x5A), to(length + 8);
    constexpr int kRounds = 200000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i) {
        benchmark::DoNotOptimize(from.data());
        std::memcpy(to.data(), from.data(), length);
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / kRounds;
}

template <bool kEncrypt>
void Cipher(benchmark::State& state) {
    const size_t length = static_cast<size_t>(state.range(0));
    std::vector<uint8_t> packet(length + 8, 0);
    for (size_t i = 0; i < length; ++i) packet[i] = static_cast<uint8_t>(i * 31);
    IEncrypt* cipher = CEncrypt::Create();
    // Past the key-word packet, so that every run is an ordinary one.
    std::vector<uint8_t> first(16, 0);
    cipher->Encrypt(first.data(), 8);

    const double memcpyNanos = MemcpyNanos(length);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (kEncrypt)
            benchmark::DoNotOptimize(cipher->Encrypt(packet.data(), static_cast<uint16_t>(length)));
        else
            benchmark::DoNotOptimize(cipher->Decrypt(packet.data(), static_cast<uint16_t>(length)));
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * length));
    state.counters["x_memcpy"] = (spent.count() / static_cast<double>(state.iterations())) / memcpyNanos;
    cipher->Release();
    state.SetLabel("goal: x_memcpy 10 or less");
}

void Memcpy(benchmark::State& state) {
    const size_t length = static_cast<size_t>(state.range(0));
    std::vector<uint8_t> from(length, 0x5A), to(length + 8);
    for (auto _ : state) {
        benchmark::DoNotOptimize(from.data());
        std::memcpy(to.data(), from.data(), length);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * length));
}

} // namespace

BENCHMARK(Memcpy)->Arg(1024)->Arg(4096);
BENCHMARK_TEMPLATE(Cipher, true)->Name("Encrypt")->Arg(1024)->Arg(4096);
BENCHMARK_TEMPLATE(Cipher, false)->Name("Decrypt")->Arg(1024)->Arg(4096);
