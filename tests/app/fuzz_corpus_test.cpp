// The console's fuzz target starts from its corpus: every verb the console knows must be the
// first word of a corpus line, so that the fuzzer reaches each one from the start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/console.h"

namespace fs = std::filesystem;

TEST(ConsoleFuzzCorpus, NamesEveryVerb) {
    app::register_verbs();
    app::Console console;
    const app::Json help = console.execute("help");
    ASSERT_TRUE(help.value("ok", false));
    std::set<std::string> in_corpus;
    for (const auto& f : fs::directory_iterator(fs::path(ROADSIDE_SOURCE_DIR) / "fuzz/corpus/console")) {
        std::ifstream in(f.path());
        for (std::string line; std::getline(in, line);)
            in_corpus.insert(line.substr(0, line.find(' ')));
    }
    ASSERT_GT(help["commands"].size(), 20u);
    for (const auto& usage : help["commands"]) {
        const std::string verb = usage.get<std::string>().substr(0, usage.get<std::string>().find(' '));
        EXPECT_TRUE(in_corpus.contains(verb))
            << "no line of fuzz/corpus/console starts with '" << verb << "'";
    }
    EXPECT_TRUE(in_corpus.contains("help"));
}
