// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "punkte.h"

#include <cstdlib>

namespace {

// A non-negative number mantisse * 2^exponent with the mantissa's top bit set (or zero).
struct Gleitzahl
{
    std::uint64_t mantisse = 0;
    int exponent = 0;
};

constexpr std::uint64_t obersteStelle = std::uint64_t{1} << 63;

// Rounds a mantissa that has already been normalised to 64 bits, given the first dropped bit
// and whether any bit below it was set: to nearest, ties to even.
Gleitzahl runden(Gleitzahl z, bool rundungsbit, bool rest)
{
    if (rundungsbit && (rest || (z.mantisse & 1))) {
        ++z.mantisse;
        if (z.mantisse == 0) { // carried out of the top bit
            z.mantisse = obersteStelle;
            ++z.exponent;
        }
    }
    return z;
}

// zaehler / nenner, both below 2^32, nenner > 0, by long division bit for bit.
Gleitzahl quotient(std::uint64_t zaehler, std::uint64_t nenner)
{
    if (zaehler == 0)
        return {};
    Gleitzahl q{zaehler / nenner, 0};
    std::uint64_t rest = zaehler % nenner;
    auto naechstesBit = [&] {
        rest <<= 1; // rest < nenner < 2^32: no overflow
        const bool bit = rest >= nenner;
        if (bit)
            rest -= nenner;
        return bit;
    };
    while ((q.mantisse & obersteStelle) == 0) {
        q.mantisse = (q.mantisse << 1) | (naechstesBit() ? 1 : 0);
        --q.exponent;
    }
    const bool rundungsbit = naechstesBit();
    return runden(q, rundungsbit, rest != 0);
}

// z * faktor (faktor below 2^32), rounded back to a 64-bit mantissa.
Gleitzahl produkt(Gleitzahl z, std::uint64_t faktor)
{
    if (z.mantisse == 0 || faktor == 0)
        return {};
    // The exact product has up to 96 bits: hoch * 2^64 + tief.
    const std::uint64_t teilHoch = (z.mantisse >> 32) * faktor;
    const std::uint64_t teilTief = (z.mantisse & 0xffffffffu) * faktor;
    std::uint64_t tief = teilTief + (teilHoch << 32);
    std::uint64_t hoch = (teilHoch >> 32) + (tief < teilTief ? 1 : 0);

    int schieben = 0; // how many low bits of tief have to go
    while (hoch >> schieben)
        ++schieben;
    if (schieben == 0)
        return {tief, z.exponent}; // top bit is set already: the mantissa was normalised
    const std::uint64_t weg = tief & ((std::uint64_t{1} << schieben) - 1);
    const std::uint64_t haelfte = std::uint64_t{1} << (schieben - 1);
    Gleitzahl p{(hoch << (64 - schieben)) | (tief >> schieben), z.exponent + schieben};
    return runden(p, (weg & haelfte) != 0, (weg & (haelfte - 1)) != 0);
}

std::uint64_t abgeschnitten(Gleitzahl z)
{
    if (z.exponent >= 0)
        return z.mantisse; // exponent 0 is the largest that 32-bit inputs can give
    if (z.exponent <= -64)
        return 0;
    return z.mantisse >> -z.exponent;
}

} // namespace

std::int64_t punkte(std::int32_t richtig, std::int32_t ungeloest, std::int32_t schrittpause)
{
    const std::int64_t nenner = std::int64_t{ungeloest} + 1;
    if (nenner == 0)
        return 0; // unreachable: the counters never go below 0
    // Rounding to nearest and truncation are both symmetric, so the sign can go aside.
    const bool negativ = ((richtig < 0) ^ (nenner < 0) ^ (schrittpause < 0)) != 0;
    const Gleitzahl q = quotient(std::llabs(richtig), std::llabs(nenner));
    const auto betrag =
        static_cast<std::int64_t>(abgeschnitten(produkt(q, std::llabs(schrittpause))));
    return negativ ? -betrag : betrag;
}
