// The sample's own seeded generator (xoshiro256** fed by splitmix64). Every draw is computed
// here, never by the standard library's distributions, so the same arguments give the same
// sample on every machine and compiler.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace tcepe::demo {

class Aleatorio {
public:
    // One independent stream per purpose: the name keeps streams apart, so adding draws to one
    // part of the sample never shifts another.
    Aleatorio(std::uint64_t semente, const char *fluxo)
    {
        std::uint64_t h = semente ^ 0x9E3779B97F4A7C15ull;
        for (const char *p = fluxo; *p; ++p)
            h = (h ^ std::uint64_t(static_cast<unsigned char>(*p))) * 0x100000001B3ull;
        for (auto &s : s_)
            s = splitmix(h);
    }

    std::uint64_t proximo()
    {
        const std::uint64_t r = rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return r;
    }

    // Uniform in [a, b].
    std::int64_t inteiro(std::int64_t a, std::int64_t b)
    {
        if (b <= a)
            return a;
        const std::uint64_t faixa = std::uint64_t(b - a) + 1;
        return a + std::int64_t(proximo() % faixa);
    }
    // Uniform in [0, 1).
    double real() { return double(proximo() >> 11) * (1.0 / 9007199254740992.0); }
    double real(double a, double b) { return a + (b - a) * real(); }
    bool chance(double p) { return real() < p; }
    template <typename T> const T &escolha(const std::vector<T> &v) { return v[size_t(inteiro(0, std::int64_t(v.size()) - 1))]; }
    // A positive factor around 1 with a long right tail (a few large purchases, many small).
    double fatorAssimetrico()
    {
        const double u = real();
        return 0.35 + 1.3 * u * u * u + 0.5 * real();
    }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    static std::uint64_t splitmix(std::uint64_t &x)
    {
        std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::uint64_t s_[4];
};

} // namespace tcepe::demo
