/*
 * Sets a par from the link count and grades the seconds taken against it.
 */
#include "board/Rating.h"

int parTime(int links) {
    const float half = static_cast<float>(links / 2);
    // For 36 links, 18 / 1.2f falls just under 15, giving 14 + 2 = 16.
    const float quotient = half / 1.2f;
    return static_cast<int>(quotient) + 2;
}

int starsFor(int elapsedSeconds, int par) {
    if (elapsedSeconds <= par) return 3;
    if (elapsedSeconds <= par + 5) return 2;
    if (elapsedSeconds <= par + 20) return 1;
    return 0;
}
