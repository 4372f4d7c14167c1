/*
 * Saves a recorded run as line-based text and loads it back. A header with magic and version comes
 * first, then tagged lines for seed, scene and frames, then an end marker carrying the frame
 * count. Reading relies on that marker to tell a complete file from a cut one, so the two
 * functions must change together, field order included.
 */
#include "app/ReplayFile.h"

#include <fstream>
#include <sstream>

namespace pl {

std::string ReplayFile::Write(const std::string& path, const Replay& r) {
    std::ofstream out(path, std::ios::trunc);
    if (!out) return "cannot write replay file '" + path + "'";
    out << kMagic << ' ' << kVersion << '\n';
    out << "seed " << r.seed << '\n';
    out << "scene " << r.scene << '\n';
    // Nine significant digits are enough for any float to read back as the same value.
    out.precision(9);
    for (const ReplayFrame& f : r.frames) {
        const PointerFrame& p = f.pointer;
        out << "f " << f.dt << ' ' << p.down << ' ' << p.held << ' ' << p.up << ' ' << p.position.x << ' '
            << p.position.y << ' ' << p.touchCount << '\n';
    }
    out << "end " << r.frames.size() << '\n';
    out.flush();
    // A stream stays failed after a bad write, so this one check after the flush covers every line
    // above.
    return out ? "" : "write to replay file '" + path + "' failed";
}

std::optional<Replay> ReplayFile::Read(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open replay file '" + path + "'";
        return std::nullopt;
    }
    Replay r;
    std::string line;
    int lineNo = 0;
    // Fills in the caller's error as path:line: reason and yields nullopt, so each caller can
    // return its result directly.
    auto fail = [&](const std::string& what) {
        error = path + ":" + std::to_string(lineNo) + ": " + what;
        return std::nullopt;
    };
    ++lineNo;
    if (!std::getline(in, line)) return fail("empty file, not a replay");
    {
        std::istringstream ss(line);
        std::string magic;
        int version = 0;
        ss >> magic >> version;
        if (magic != kMagic) return fail("not a replay file (no '" + std::string(kMagic) + "' header)");
        if (version != kVersion) return fail("replay version " + std::to_string(version) + " is not supported");
    }
    bool ended = false;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty()) continue;
        std::istringstream ss(line);
        std::string tag;
        ss >> tag;
        if (tag == "seed") {
            if (!(ss >> r.seed)) return fail("bad seed");
        } else if (tag == "scene") {
            // Takes the rest of the line, so a scene name may contain spaces; an empty name stays
            // empty and is no error.
            std::getline(ss >> std::ws, r.scene);
        } else if (tag == "f") {
            ReplayFrame f;
            // The flags are read as integers, and any nonzero value counts as true.
            int d, h, u;
            if (!(ss >> f.dt >> d >> h >> u >> f.pointer.position.x >> f.pointer.position.y >> f.pointer.touchCount))
                return fail("bad frame line");
            f.pointer.down = d != 0;
            f.pointer.held = h != 0;
            f.pointer.up = u != 0;
            r.frames.push_back(f);
        } else if (tag == "end") {
            size_t n = 0;
            if (!(ss >> n) || n != r.frames.size())
                return fail("frame count does not match the end marker (file damaged)");
            // Reading stops here, so whatever follows the marker is ignored.
            ended = true;
            break;
        } else {
            return fail("unknown line '" + tag + "'");
        }
    }
    if (!ended) return fail("replay is truncated (no end marker)");
    return r;
}

}  // namespace pl
