#pragma once
#include <cstdint>

// The local game server's HTTP side (resources, web pages, statistics), shared by the client's
// built-in addresses and the server, so that both agree without configuration. Header only: the
// local server includes it too.

// Loopback port on which the local server answers HTTP.
constexpr uint16_t kLocalServerHttpPort = 18080;

// Paths under "http://127.0.0.1:<port>/" that the client asks for by default.
constexpr const char kLocalServerDownloadPath[] = "download/";       // resource folder, file names appended
constexpr const char kLocalServerEventStatsPath[] = "sendUXW.html";  // statistics events (cmdtype)
constexpr const char kLocalServerActionStatsPath[] = "tj.php";       // statistics actions (act/val)
constexpr const char kLocalServerContestPagePath[] = "event.php?";   // contest event page
constexpr const char kLocalServerTokenPagePath[] = "token.php";     // channel token check (tokenKey)
constexpr const char kLocalServerPayPath[] = "pay.php";              // the desktop channel's payments
// The payment key that the channel gives the game (32 letters and digits); the local server checks it.
constexpr const char kLocalServerPayKey[] = "Zv7Q2mK9pL4xR8sT1nB6cW3yH5jD0fGa";
