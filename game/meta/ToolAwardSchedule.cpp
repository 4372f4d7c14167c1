/*
 * Works out from a level number which skin is being unlocked, how far along it is, which tool slot
 * applies and whether a bonus level follows. The levels fall into three stages split at S1 and S2,
 * with step lengths A0, A1 and A2 and bonus offsets B0, B1 and B2. The methods only read these
 * numbers and keep no state between calls.
 */
#include "meta/ToolAwardSchedule.h"

#include <algorithm>

namespace plumbline {

namespace {
// d counts as a multiple of a when the truncated remainder is zero (0 and negatives included).
bool IsMultiple(int d, int a) { return a != 0 && d - (d / a) * a == 0; }
// A zero divisor gives 0 instead of a division by zero, so SlotAt then lands on slot 1.
int Mod(int x, int m) { return m == 0 ? 0 : x % m; }
}  // namespace

ToolAwardSchedule ToolAwardSchedule::Of(int a0, int b0, int s1, int a1, int b1, int s2, int a2, int b2) {
    ToolAwardSchedule s;
    s.A0 = a0; s.B0 = b0; s.S1 = s1; s.A1 = a1; s.B1 = b1; s.S2 = s2; s.A2 = a2; s.B2 = b2;
    return s;
}

// Later stages add to the index reached at the end of the one before, and the extra 1 starts a new
// skin at the stage's first level. With S1 = S2 = 15 and A2 = 4, levels 16 to 19 share one index
// and level 20 moves on.
int ToolAwardSchedule::CurrUnlockSkinIndex(int level) const {
    if (level <= S1) return (level - 1) / std::max(A0, 1) + kFirstUnlockIndex;
    if (level <= S2) return CurrUnlockSkinIndex(S1) + (level - S1 - 1) / std::max(A1, 1) + 1;
    return CurrUnlockSkinIndex(S2) + (level - S2 - 1) / std::max(A2, 1) + 1;
}

ToolAwardSchedule::ProgressStep ToolAwardSchedule::ProgressAt(int level) const {
    int step = A2, k = level - S2 - 1;
    if (level <= S1) {
        step = A0;
        k = level - 1;
    } else if (level <= S2) {
        step = A1;
        k = level - S1 - 1;
    }
    step = std::max(step, 1);
    const int n = Mod(k, step);
    int per = kFullPercent / step;
    // Rounds up so the last step reaches the full value. With a full value of 100 and 3 steps, 33
    // becomes 34, giving 0-34, 34-68 and 68-100 after the cap.
    if (per * step < kFullPercent) per += 1;
    return {n * per, std::min((n + 1) * per, kFullPercent)};
}

// Returns a slot counted from 1 and the number of slots. The ranges are tested in order and the
// first match wins.
ToolAwardSchedule::Slot ToolAwardSchedule::SlotAt(int level, int variant) const {
    const int L = level;
    int n = 1, p = 1, kase = 6;
    if (L <= A0 + B0) {
        kase = 1;
        n = A0 + B0;
        p = Mod(L - 1, n) + 1;
    } else if (L <= B0 + S1) {
        kase = 2;
        n = A0;
        p = Mod(L - A0 - B0 - 1, A0) + 1;
    } else if (L <= S1 + A1 + B1) {
        kase = 3;
        n = A1 + B1 - B0;
        p = Mod(L - B0 - S1 - 1, n) + 1;
    } else if (L <= S2 + B1) {
        kase = 4;
        n = A1;
        p = Mod(L - S1 - A1 - B1 - 1, A1) + 1;
    } else if (L <= S2 + A2 + B2) {
        kase = 5;
        n = A2 + B2 - B1;
        p = Mod(L - B1 - A2 - 1, n) + 1;
    } else {
        n = A2;
        p = Mod(L - S2 - A2 - B2 - 1, A2) + 1;
    }
    // The plain variant counts from level 1 instead. With A0 = 2 and B0 = 1, level 4 is slot 4 of
    // 5 rather than slot 1 of 2.
    if (variant == kPlainVariant && kase <= 3) {
        int m = 2 * A0 + B0;
        if (kase <= 2) {
            if (m > S1) m = S1 + A1 + B1;
        } else {
            m = (2 * A0 + B0 > S1) ? S1 + A1 + B1 : A1 + B1 - B0;
        }
        n = m;
        p = Mod(L - 1, m) + 1;
    }
    // Negative remainders (never met with sane tables) would index before the first slot.
    if (p < 1) p += n;
    return {p, std::max(n, 1)};
}

ToolAwardSchedule::BonusDecision ToolAwardSchedule::BonusAfter(int level, int variant) const {
    const int L = level;
    BonusDecision out;
    if (L <= A0 + S1) {
        const int d = L - B0;
        // Zero counts as a multiple, so without L > A0 level 1 (with B0 = 1) would yield bonus id
        // 0.
        if (IsMultiple(d, A0) && L > A0) {
            out.changes = true;
            out.bonusLevelId = d / A0;
            out.enterBonus = variant != kPlainVariant;
        }
    } else if (L <= A1 + S2) {
        const int d = L - S1 - B1;
        if (IsMultiple(d, A1)) {
            out.changes = true;
            out.bonusLevelId = d / A1 + (A0 ? S1 / A0 : 0);
            out.enterBonus = true;
        }
    } else {
        const int d = L - S2 - B2;
        if (IsMultiple(d, A2)) {
            out.changes = true;
            out.bonusLevelId = d / A2 + (A0 ? S1 / A0 : 0) + (A1 ? (S2 - S1) / A1 : 0);
            out.enterBonus = true;
        }
    }
    return out;
}

// Wraps from 1, not 0: with 5 tools, 6 becomes 1 and 10 becomes 5. Indexes up to toolNum come back
// unchanged.
int ToolAwardSchedule::WrapToolIndex(int index, int toolNum) {
    if (toolNum <= 0 || index <= toolNum) return index;
    return (index - 1) % toolNum + 1;
}

}  // namespace plumbline
