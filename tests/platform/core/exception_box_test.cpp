/*
 * Runs handlers that throw or succeed and looks at the message boxes this raises. A scoped
 * answerer takes the user's place while it lives: it counts the boxes, keeps the last one and
 * returns an answer, so it is set up before the handler runs.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/exception_box.h"
#include "platform/core/message_box_answerer.h"
#include "platform/core/number_text.h"

TEST(ExceptionBox, ErrorEscapingHandlerIsShownOnceAndHandlerStops)
{
    ScopedMessageBoxAnswerer answerer;
    bool reachedEnd = false;
    const bool finished = RunHandler([&] {
        throw ConvertError("'1,2,3' ist kein gültiger Gleitkommawert");
        reachedEnd = true;
    });
    EXPECT_FALSE(finished);
    EXPECT_FALSE(reachedEnd);
    // The checks below read the last box, so a wrong count ends the test here.
    ASSERT_EQ(answerer.Count(), 1);
    EXPECT_EQ(answerer.Last().text, "'1,2,3' ist kein gültiger Gleitkommawert");
    EXPECT_EQ(answerer.Last().caption, "Korvesta");
    EXPECT_EQ(answerer.Last().buttons, MsgButtons::Ok);
    EXPECT_EQ(answerer.Last().icon, MsgIcon::Error);
}

TEST(ExceptionBox, ForeignExceptionIsShownWithEmptyMessage)
{
    ScopedMessageBoxAnswerer answerer;
    // An int carries no message text, yet it is caught and shown like other errors.
    EXPECT_FALSE(RunHandler([] { throw 42; }));
    ASSERT_EQ(answerer.Count(), 1);
    EXPECT_EQ(answerer.Last().text, "");
    EXPECT_EQ(answerer.Last().caption, "Korvesta");
}

TEST(ExceptionBox, HandlerThatSucceedsShowsNothing)
{
    ScopedMessageBoxAnswerer answerer;
    int runs = 0;
    EXPECT_TRUE(RunHandler([&] { ++runs; }));
    // A null handler counts as finished, and runs stays at 1.
    EXPECT_TRUE(RunHandler(nullptr));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(answerer.Count(), 0);
}

TEST(MessageBoxAnswerer, AnswersFromScriptThenAsDefaultButtonAndRestoresPreviousHandler)
{
    {
        ScopedMessageBoxAnswerer outer({MsgAnswer::Cancel});
        {
            ScopedMessageBoxAnswerer inner({MsgAnswer::No});
            EXPECT_EQ(ShowMessageBox("Speichern?", "Korvesta", MsgButtons::YesNoCancel), MsgAnswer::No);
            // The inner script held a single answer, now used up, so the default button Yes
            // answers.
            EXPECT_EQ(ShowMessageBox("Speichern?", "Korvesta", MsgButtons::YesNoCancel), MsgAnswer::Yes);
            EXPECT_EQ(ShowMessageBox("Hinweis", "Korvesta"), MsgAnswer::Ok);
            EXPECT_EQ(inner.Count(), 3);
        }
        // Cancel is still waiting in the outer script, as the three boxes before went to the inner
        // answerer alone.
        EXPECT_EQ(ShowMessageBox("x", "y", MsgButtons::OkCancel), MsgAnswer::Cancel);
        EXPECT_EQ(outer.Count(), 1);
    }
}
