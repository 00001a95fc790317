// Qt only: Windows has its own MulDiv.
// The platform's multiply-then-divide, which rounds halves away from zero.
#include "afxwin.h"

int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    long long p = static_cast<long long>(a) * b;
    const bool negative = (p < 0) != (c < 0);
    if (p < 0) p = -p;
    const long long d = c < 0 ? -static_cast<long long>(c) : c;
    const long long q = (p + d / 2) / d;
    return static_cast<int>(negative ? -q : q);
}
