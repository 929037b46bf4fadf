#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "help/helpcontexts.h"
#include "tools/helpc/helpcompiler.h"

namespace {

using helpc::CompileError;
using helpc::ParseHelpSource;

// The program's own help: it compiles, covers every context the program sets, and every
// topic is reachable from the index and leads back to it.
TEST(ProgramHelp, CoversEveryContextAndLinksToTheIndex) {
    std::ifstream in(LEXOMAT_SOURCE_DIR "/help/hilfe.txt", std::ios::binary);
    ASSERT_TRUE(in);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    helpc::HelpSource source;
    try {
        source = ParseHelpSource(text, "hilfe.txt");
    } catch (const CompileError& e) {
        FAIL() << e.what();
    }
    std::map<uint16_t, const helpc::Topic*> byContext;
    for (const auto& topic : source.topics)
        for (uint16_t c : topic.contexts) byContext[c] = &topic;
    ASSERT_TRUE(byContext.contains(0)) << "no index topic";
    for (uint16_t context : programHelpContexts) EXPECT_TRUE(byContext.contains(context)) << context;

    std::set<uint16_t> reached{0};
    std::vector<uint16_t> todo{0};
    while (!todo.empty()) {
        const helpc::Topic* topic = byContext.at(todo.back());
        todo.pop_back();
        for (const auto& ref : topic->crossRefs)
            if (reached.insert(ref.target).second) todo.push_back(ref.target);
    }
    for (const auto& topic : source.topics) {
        EXPECT_TRUE(reached.contains(topic.contexts[0])) << topic.contexts[0] << " not reachable from the index";
        bool backToIndex = std::any_of(topic.crossRefs.begin(), topic.crossRefs.end(),
                                       [](const helpc::CrossRef& r) { return r.target == 0; });
        if (topic.contexts[0] != 0) {
            EXPECT_TRUE(backToIndex) << topic.contexts[0] << " has no way to the index";
        }
    }
}

}  // namespace
