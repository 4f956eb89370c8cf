// MathExtension (display rounding, weighted index, byte sizes), BigIntExtension (big
// integers times four-decimal factors) and DateTimeExtension (capped whole seconds).
#pragma once

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <boost/multiprecision/cpp_int.hpp>

namespace game {

using BigInteger = boost::multiprecision::cpp_int;

class MathExtension {
public:
    // t to 7 significant decimal digits, then to keepNum places, ties to even both times.
    static float ConvertTwoDecimal(float t, int keepNum);
    // t to 15 significant digits, then to 2 places, ties to even.
    static float ConvertTwoDecimal(double t);
    // The picked index (probability weight / total), or -1 (logged) when the walk finds
    // nothing. totalWeight -1 means the sum of the weights.
    static int GetIndexByWeight(const std::vector<int>& list, int totalWeight = -1);
    // "1023 Bytes", "1.50 KB", ... "2.00 EB".
    static std::string CoverByteToUnit(std::int64_t byteLength);
};

class BigIntExtension {
public:
    // self * trunc(number * 10000) / 10000, truncated toward zero.
    static BigInteger Multiply(const BigInteger& self, float number);
    static BigInteger Multiply(const BigInteger& self, double number);
    // self * 10000 / trunc(number * 10000). A factor that truncates to 0 (below 0.0001)
    // would divide by zero: it is logged and gives 0.
    static BigInteger Divid(const BigInteger& self, float number);
    static BigInteger Divid(const BigInteger& self, double number);
};

class DateTimeExtension {
public:
    // Whole seconds between the two instants (either order), at most MaxSecond.
    template <class Clock, class Duration>
    static int TimeDuration(std::chrono::time_point<Clock, Duration> self,
                            std::chrono::time_point<Clock, Duration> dateTime, int MaxSecond) {
        auto diff = self > dateTime ? self - dateTime : dateTime - self;
        auto secs = std::chrono::duration_cast<std::chrono::seconds>(diff).count();
        if (secs > MaxSecond || secs > std::numeric_limits<int>::max()) return MaxSecond;
        return static_cast<int>(secs);
    }
};

}  // namespace game
