#pragma once

#include <utility>

// One pair of an interleaved series: `ours` and `reference` both run, ours first in even pairs and the
// reference first in odd ones, so that neither side always meets a warmer (or a busier) machine.
template <class Ours, class Reference> auto interleavedPair(int pair, Ours &&ours, Reference &&reference)
{
    if (pair % 2) {
        auto r = reference();
        auto o = ours();
        return std::make_pair(std::move(o), std::move(r));
    }
    auto o = ours();
    auto r = reference();
    return std::make_pair(std::move(o), std::move(r));
}
