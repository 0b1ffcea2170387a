#pragma once

// The game run headless by a program test, the way every such test starts it: its own
// data folder, a timeline to play, and the report it prints at the end.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game_files.hpp"
#include "support/run_program.hpp"
#include "support/temp_dir.hpp"

namespace greenlight::testing {

struct HeadlessRun {
    ProgramResult program;
    nlohmann::json report;  // an empty object when the run printed none
};

// One headless run with its own store (fresh unless `keys` are given), playing
// `timeline` when there is one, checked to end normally with a report and no error
// logged.
inline HeadlessRun runHeadless(std::vector<std::string> args, const std::string& timeline = {},
                               const std::map<std::string, int>& keys = {}) {
    TempDir dir;
    if (!keys.empty()) prepareStore(dir / "data", keys);
    if (!timeline.empty()) {
        std::ofstream(dir / "timeline.txt") << timeline;
        args.insert(args.end(), {"--input", (dir / "timeline.txt").string()});
    }
    args.insert(args.begin(), {"--headless", "--data-dir", (dir / "data").string(), "--report", "-"});
    HeadlessRun r{runProgram(GREENLIGHT_BINARY, args), {}};
    EXPECT_EQ(r.program.status, 0) << r.program.err;
    r.report = nlohmann::json::parse(r.program.out, nullptr, false);
    if (r.report.is_discarded()) {
        ADD_FAILURE() << "no report: " << r.program.out << r.program.err;
        r.report = nlohmann::json::object();
    } else {
        EXPECT_EQ(r.report["errors"], 0) << r.program.err;
    }
    return r;
}

}  // namespace greenlight::testing
