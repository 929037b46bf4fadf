#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "help/helpcontexts.h"
#include "tools/helpc/helpcompiler.h"
#include "tv/help/helpfile.h"

namespace {

using helpc::CompileError;
using helpc::ParseHelpSource;

// The width of the help window's text area.
constexpr int helpWidth = 73;

helpc::HelpSource ProgramHelp() {
    std::ifstream in(LEXOMAT_SOURCE_DIR "/help/hilfe.txt", std::ios::binary);
    EXPECT_TRUE(in);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        return ParseHelpSource(text, "hilfe.txt");
    } catch (const CompileError& e) {
        ADD_FAILURE() << e.what();
    }
    return {};
}

// The program's own help: it compiles, covers every context the program sets, and every
// topic is reachable from the index and leads back to it.
TEST(ProgramHelp, CoversEveryContextAndLinksToTheIndex) {
    helpc::HelpSource source = ProgramHelp();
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

// Read back as the program reads it, every topic fits the help window without sideways
// scrolling.
TEST(ProgramHelp, EveryTopicFitsTheHelpWindow) {
    helpc::HelpSource source = ProgramHelp();
    tv::THelpFile file(std::make_unique<std::istringstream>(helpc::WriteHelpFile(source)));
    ASSERT_TRUE(file.Ok());
    for (const auto& topic : source.topics) {
        auto shown = file.GetTopic(topic.contexts[0]);
        shown->SetWidth(helpWidth);
        EXPECT_LE(shown->LongestLine(), helpWidth) << "topic " << topic.contexts[0];
        EXPECT_EQ(shown->NumCrossRefs(), static_cast<int>(topic.crossRefs.size()));
    }
}

}  // namespace
