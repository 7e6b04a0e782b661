#pragma once
// How a won level is rated: a par time from the number of links, and stars from the seconds taken.

// Whole seconds: half the links (in integers) over 1.2, truncated, plus 2. The division is done in single
// precision on purpose: the par table players know (16 s for 36 links, 26 s for 60) comes out of it, and
// a double-precision quotient would give one second more at 36, 37, 60 and 61 links.
int parTime(int links);

// 3 stars within par, 2 within par + 5 s, 1 within par + 20 s, else 0.
int starsFor(int elapsedSeconds, int par);
