/*
 * Rounds numbers in decimal, draws a weighted index, formats byte counts and scales big integers
 * by fractional factors. Decimal rounding runs from ToDecimal through RoundHalfEven to ToString,
 * and strtof turns the text back into a float, so the digits are dropped by integer arithmetic.
 * Big integer scaling first turns the factor into whole ten-thousandths and then works on integers
 * alone.
 */
#include "game/framework/util/math_extension.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace game {

namespace {

// value = sign * mantissa * 10^exponent, mantissa with `digits` significant digits,
// rounded from the binary value with ties to even (printf rounds exactly).
struct Decimal {
    bool negative = false;
    unsigned __int128 mantissa = 0;
    int exponent = 0;
};

// "%.*e" prints one digit before the point, hence digits - 1 after it. 2.345 with 7 digits prints
// "2.345000e+00", which gives mantissa 2345000 and exponent 0 - 6 = -6. v must be finite, as the
// loop would take the letters of "inf" for digits.
Decimal ToDecimal(double v, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, v);
    Decimal d;
    const char* p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    int fracDigits = 0;
    bool afterPoint = false;
    for (; *p && *p != 'e'; ++p) {
        if (*p == '.') {
            afterPoint = true;
            continue;
        }
        d.mantissa = d.mantissa * 10 + static_cast<unsigned>(*p - '0');
        if (afterPoint) ++fracDigits;
    }
    int e = (*p == 'e') ? std::atoi(p + 1) : 0;
    d.exponent = e - fracDigits;
    return d;
}

// Round to `places` decimals, ties to even.
Decimal RoundHalfEven(Decimal d, int places) {
    if (d.exponent >= -places) return d;
    int drop = -places - d.exponent;
    // Keeps pow within 128 bits. The mantissas made here have at most 15 digits, so such a drop
    // leaves zero anyway; the sign stays.
    if (drop > 36) {
        d.mantissa = 0;
        d.exponent = -places;
        return d;
    }
    unsigned __int128 pow = 1;
    for (int i = 0; i < drop; ++i) pow *= 10;
    unsigned __int128 q = d.mantissa / pow, r = d.mantissa % pow, half = pow / 2;
    // 2.345 to 2 places drops 4 digits: q = 234, r = 5000 = half, and the even q stays, giving
    // 2.34. 2.355 has the odd q = 235 and goes to 2.36.
    if (r > half || (r == half && (q & 1))) ++q;
    d.mantissa = q;
    d.exponent = -places;
    return d;
}

// Writes the form strtof reads, such as "234e-2". The do-while gives a zero mantissa its one
// digit.
std::string ToString(const Decimal& d) {
    std::string digits;
    unsigned __int128 m = d.mantissa;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
        m /= 10;
    } while (m);
    return (d.negative ? "-" : "") + digits + "e" + std::to_string(d.exponent);
}

}  // namespace

// The 7-digit step removes binary noise: 2.345f is really about 2.34500003 and would round up to
// 2.35 directly, but as 2.345000 it is a tie and gives 2.34.
float MathExtension::ConvertTwoDecimal(float t, int keepNum) {
    if (!std::isfinite(t)) return t;
    if (keepNum < 0) keepNum = 0;
    if (keepNum > 28) keepNum = 28;
    Decimal d = RoundHalfEven(ToDecimal(static_cast<double>(t), 7), keepNum);
    return std::strtof(ToString(d).c_str(), nullptr);
}

// 1.015 is stored slightly below its decimal value; 15 digits restore the tie, and the odd 101
// goes up to 1.02.
float MathExtension::ConvertTwoDecimal(double t) {
    if (!std::isfinite(t)) return static_cast<float>(t);
    Decimal d = RoundHalfEven(ToDecimal(t, 15), 2);
    return std::strtof(ToString(d).c_str(), nullptr);
}

int MathExtension::GetIndexByWeight(const std::vector<int>& list, int totalWeight) {
    if (totalWeight == -1) {
        long long sum = 0;
        for (int w : list) sum += w;
        totalWeight = static_cast<int>(sum);
    }
    int t = engine::Random::Range(0, totalWeight);
    long long s = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Each weight owns the range [s, s + weight). Weights 2, 0, 3 own 0..1, nothing and 2..4,
        // so t = 3 picks index 2 and a zero weight is never picked. A totalWeight above the real
        // sum can put t past the last range.
        if (s <= t && t < s + list[i]) return static_cast<int>(i);
        s += list[i];
    }
    engine::Log::Error("权值范围计算错误！");
    return -1;
}

std::string MathExtension::CoverByteToUnit(std::int64_t byteLength) {
    static const char* units[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
    if (byteLength <= 1023) return std::to_string(byteLength) + " Bytes";
    // units[unit] stands for 2^(10 * (unit + 1)) bytes. The unit < 5 test also keeps the shift at
    // 60 bits or less.
    int unit = 0;
    while (unit < 5 && byteLength >= (std::int64_t{1} << (10 * (unit + 2)))) ++unit;
    float q = static_cast<float>(byteLength) * std::ldexp(1.0f, -10 * (unit + 1));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f %s", static_cast<double>(q), units[unit]);
    return buf;
}

namespace {
BigInteger Factor(double scaled) {
    // Truncate toward zero to a whole number of ten-thousandths.
    return BigInteger(std::trunc(scaled));
}
// Multiplying before dividing keeps the fraction: 7 times 1.5 is 7 * 15000 / 10000 = 10.
BigInteger MultiplyBy(const BigInteger& self, const BigInteger& n) { return self * n / 10000; }
BigInteger DivideBy(const BigInteger& self, const BigInteger& n) {
    if (n == 0) {
        engine::Log::Error("BigIntExtension.Divid: the factor is below 0.0001; nothing to divide by");
        return 0;
    }
    return self * 10000 / n;
}
}  // namespace

// The product is rounded as a float before it is widened: 0.29f * 10000.0f gives 2900, while
// widening first would give 2899.9999 and truncate to 2899.
BigInteger BigIntExtension::Multiply(const BigInteger& self, float number) {
    return MultiplyBy(self, Factor(static_cast<double>(number * 10000.0f)));
}
BigInteger BigIntExtension::Multiply(const BigInteger& self, double number) {
    return MultiplyBy(self, Factor(number * 10000.0));
}
BigInteger BigIntExtension::Divid(const BigInteger& self, float number) {
    return DivideBy(self, Factor(static_cast<double>(number * 10000.0f)));
}
BigInteger BigIntExtension::Divid(const BigInteger& self, double number) {
    return DivideBy(self, Factor(number * 10000.0));
}

}  // namespace game
