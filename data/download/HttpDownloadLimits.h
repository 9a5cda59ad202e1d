#pragma once

// How long a transfer may hang before the attempt counts as failed. A stalled server must not
// hold a download (and so the whole resource update) for ever.
struct HttpDownloadLimits {
    long connectSeconds = 15;          // connecting, name lookup included
    long lowSpeedBytesPerSecond = 1;   // an attempt slower than this ...
    long lowSpeedSeconds = 30;         // ... for this long is abandoned
};
