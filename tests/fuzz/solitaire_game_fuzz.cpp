// The stand-in Solitaire fed any stream of mouse buttons, keys and clock ticks: the 52
// cards are always all on the table, each exactly once, face-up runs in the columns
// descend and alternate in colour, every finished deal gives one result line (won or
// abandoned), no more deals finish than the settings ask for, and the picture repainted
// where it changed is the picture painted whole.
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "games/solitaire/klondike_session.h"

using namespace klondike;

namespace {

void CheckTable(const Table& t) {
    int seen[52] = {};
    auto count = [&](const std::vector<Card>& cards) {
        for (const Card& c : cards) {
            FUZZ_CHECK(c.suit < 4 && c.rank <= King);
            ++seen[c.suit * 13 + c.rank];
        }
    };
    count(t.Stock());
    count(t.Waste());
    for (int p = 0; p < Foundations; ++p) {
        const std::vector<Card>& f = t.Foundation(p);
        count(f);
        for (size_t i = 0; i < f.size(); ++i) FUZZ_CHECK(f[i].rank == i && f[i].suit == f[0].suit);
    }
    for (int k = 0; k < Columns; ++k) {
        const Column& c = t.ColumnAt(k);
        count(c.faceDown);
        count(c.faceUp);
        for (size_t i = 1; i < c.faceUp.size(); ++i)
            FUZZ_CHECK(c.faceUp[i].rank + 1 == c.faceUp[i - 1].rank && c.faceUp[i].Red() != c.faceUp[i - 1].Red());
    }
    for (int n : seen) FUZZ_CHECK(n == 1);
    FUZZ_CHECK(t.Waste().empty() || (t.FanCount() >= 1 && t.FanCount() <= DrawCount));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    Settings settings;
    settings.seed = in.Take<uint16_t>();
    settings.games = in.InRange(0, 3);
    settings.width = in.InRange(MinWidth, MaxWidth);
    Session game(settings);
    const int pitch = ColumnPitch(settings.width);
    std::vector<uint32_t> pixels(size_t(game.WindowWidth()) * size_t(game.WindowHeight()));
    standin::Canvas canvas{pixels.data(), game.WindowWidth(), game.WindowHeight(), game.WindowWidth()};
    standin::ChangedRects changed;
    game.Paint(canvas, true, changed);

    size_t results = 0;
    CheckTable(game.GetTable());
    while (in.Remaining() > 0) {
        const uint8_t kind = in.Byte();
        if (kind < 160) {
            // Mostly on a card's place (top row or a column), sometimes on the menu,
            // sometimes anywhere.
            const uint8_t aim = in.Byte();
            int x, y;
            if (aim < 200) {
                x = CardLeft(pitch, in.InRange(0, Columns - 1)) + in.InRange(-4, CardWidth + 3);
                y = in.Bit() ? TopRowTop + in.InRange(-4, CardHeight + 3) : TableauTop + in.InRange(-4, 300);
            } else if (aim < 230) {
                x = in.InRange(0, 110), y = in.InRange(20, 66);
            } else {
                x = in.InRange(-20, settings.width + 20), y = in.InRange(-20, WindowHeightPixels + 20);
            }
            game.Mouse(x, y, in.Byte() < 240 ? standin::MouseButton::Left : standin::MouseButton::Right, in.Bit());
        } else if (kind < 220) {
            game.Tick(uint32_t(in.InRange(0, 1500)));
        } else if (kind < 230) {
            game.Key(in.Byte() < 128 ? standin::KeyF2 : in.Byte());
        } else if (kind < 235) {
            game.NewGame();
        } else {
            changed.Clear();
            game.Paint(canvas, false, changed);
            FUZZ_CHECK(changed.everything || (changed.count >= 0 && changed.count <= standin::ChangedRects::Capacity));
            Session whole = game;
            std::vector<uint32_t> fresh(pixels.size());
            standin::Canvas freshCanvas{fresh.data(), game.WindowWidth(), game.WindowHeight(), game.WindowWidth()};
            standin::ChangedRects all;
            whole.Paint(freshCanvas, true, all);
            FUZZ_CHECK(fresh == pixels);
        }

        CheckTable(game.GetTable());
        const std::vector<std::string>& lines = game.Results();
        FUZZ_CHECK(lines.size() >= results && lines.size() <= results + 1);
        if (lines.size() > results) {
            const bool won = lines.back().rfind("won ", 0) == 0;
            FUZZ_CHECK(won || lines.back().rfind("abandoned ", 0) == 0);
            FUZZ_CHECK(won == game.FinishedTable().Won());
        }
        results = lines.size();
        FUZZ_CHECK(int(results) == game.FinishedDeals());
        if (settings.games > 0) FUZZ_CHECK(int(results) <= settings.games);
    }
    return 0;
}
