// What the system reports as the cursor's position while a program places it along a
// glide, one placement a millisecond, as Quorvin does. For the design of the
// user-movement guard under Wine: how far behind (in placements and in milliseconds) a
// report may lag, whether it lies on the path of our placements or off it, and how long
// after the last placement the report catches up.
//   cursor_reports LEGS [PAUSE_MS]
// Glides LEGS legs between points across the screen (the pause between placements is
// PAUSE_MS, 1 by default), reading the cursor before every placement as the guard
// does, and prints one summary line per measure.
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Placement {
    POINT at;
    DWORD ms;
};

long Distance2ToSegment(POINT p, POINT a, POINT b) {
    const double dx = b.x - a.x, dy = b.y - a.y, px = p.x - a.x, py = p.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? (px * dx + py * dy) / length2 : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    const double ex = px - t * dx, ey = py - t * dy;
    return long(ex * ex + ey * ey + 0.5);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: cursor_reports LEGS [PAUSE_MS]\n");
        return 2;
    }
    const int legs = std::atoi(argv[1]);
    const DWORD pauseMs = argc > 2 ? DWORD(std::atoi(argv[2])) : 1;
    timeBeginPeriod(1);

    std::vector<Placement> placed;
    // Per report: how many placements back it matches exactly (-1: none of the last 64),
    // and its squared distance to the path of the last 16 placements.
    int exact[66] = {};
    long offPath[6] = {};  // distance 0, <=1, <=2, <=4, <=8, more
    long worstOff = 0;
    // Late reports out of order: one of an earlier placement than a late report before it.
    long lastLate = -1, outOfOrder = 0, late = 0;
    int reports = 0;
    DWORD worstCatchUpMs = 0;
    long catchUps = 0, catchUpTotal = 0;
    const POINT corners[4] = {{100, 100}, {700, 160}, {220, 560}, {820, 520}};
    POINT now{};
    GetCursorPos(&now);
    SetCursorPos(corners[0].x, corners[0].y);
    placed.push_back({corners[0], GetTickCount()});
    Sleep(50);
    for (int leg = 0; leg < legs; ++leg) {
        const POINT from = placed.back().at, to = corners[(leg + 1) % 4];
        const double d = std::sqrt(double(to.x - from.x) * (to.x - from.x) + double(to.y - from.y) * (to.y - from.y));
        const int steps = int(std::sqrt(d) * 3.2);
        for (int s = 1; s <= steps; ++s) {
            POINT p{};
            GetCursorPos(&p);
            ++reports;
            int back = -1;
            for (int k = 0; k < 64 && k < int(placed.size()); ++k) {
                const POINT q = placed[placed.size() - 1 - size_t(k)].at;
                if (q.x == p.x && q.y == p.y) {
                    back = k;
                    break;
                }
            }
            ++exact[back < 0 ? 65 : back];
            if (back > 0) {
                const long index = long(placed.size()) - 1 - back;
                ++late;
                if (index < lastLate) ++outOfOrder;
                lastLate = index;
            }
            long best = 1L << 30;
            for (int k = 0; k + 1 < 16 && k + 1 < int(placed.size()); ++k) {
                const long d2 = Distance2ToSegment(p, placed[placed.size() - 1 - size_t(k)].at,
                                                   placed[placed.size() - 2 - size_t(k)].at);
                if (d2 < best) best = d2;
            }
            if (best > worstOff) worstOff = best;
            ++offPath[best == 0 ? 0 : best <= 1 ? 1 : best <= 4 ? 2 : best <= 16 ? 3 : best <= 64 ? 4 : 5];
            const double e = 0.5 - 0.5 * std::cos(3.141592653589793 * s / steps);
            const POINT next{LONG(from.x + e * (to.x - from.x)), LONG(from.y + e * (to.y - from.y))};
            SetCursorPos(next.x, next.y);
            placed.push_back({next, GetTickCount()});
            Sleep(pauseMs);
        }
        // At the end of a leg: how long until the report is the last placement.
        const DWORD start = GetTickCount();
        for (;;) {
            POINT p{};
            GetCursorPos(&p);
            if (p.x == placed.back().at.x && p.y == placed.back().at.y) break;
            if (GetTickCount() - start > 2000) break;
            Sleep(1);
        }
        const DWORD took = GetTickCount() - start;
        ++catchUps, catchUpTotal += long(took);
        if (took > worstCatchUpMs) worstCatchUpMs = took;
    }
    SetCursorPos(now.x, now.y);

    std::printf("reports: %d over %d legs, pause %lu ms\n", reports, legs, static_cast<unsigned long>(pauseMs));
    std::printf("exactly the placement k back:");
    int seen = 0;
    for (int k = 0; k < 64; ++k) {
        if (exact[k] == 0) continue;
        std::printf(" %d:%d", k, exact[k]);
        seen += exact[k];
    }
    std::printf("; none of the last 64: %d\n", exact[65]);
    std::printf(
        "distance to the path of the last 16 placements: 0: %ld, <=1: %ld, <=2: %ld, <=4: %ld, <=8: %ld, "
        "more: %ld; worst %.1f px\n",
        offPath[0], offPath[1], offPath[2], offPath[3], offPath[4], offPath[5], std::sqrt(double(worstOff)));
    std::printf("late reports: %ld, of them out of order (an earlier placement than the late report before): %ld\n",
                late, outOfOrder);
    std::printf("after a leg's last placement the report caught up in %.1f ms on average, at worst %lu ms\n",
                catchUps ? double(catchUpTotal) / double(catchUps) : 0.0, static_cast<unsigned long>(worstCatchUpMs));
    (void)seen;
    return 0;
}
