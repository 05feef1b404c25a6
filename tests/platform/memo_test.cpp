/*
 * Checks a memo by two measures: Lines counts the texts between line breaks, while the displayed
 * lines are the rows left after word wrap. Rows depend on width and font, so the fixture sets both
 * before a test puts in text. The last test deletes rows from inside the change handler, which
 * makes the handler run again.
 */
#include <gtest/gtest.h>

#include <QVBoxLayout>

#include "platform/memo.h"
#include "platform/widget_events.h"

using namespace widget_events;

TEST(Memo, LinesAreTheTextsBetweenLineBreaks)
{
    TMemo memo(nullptr, "M_Oberteil_Li");
    EXPECT_EQ(memo.Lines.Count(), 0);
    memo.Lines.Add(QStringLiteral("FAZ II A4"));
    memo.Lines.Add(QStringLiteral("M10"));
    memo.Lines.Add(QString());
    EXPECT_EQ(memo.Lines.Count(), 3);
    EXPECT_EQ(memo.Lines.ToList(), (QStringList{"FAZ II A4", "M10", ""}));
    // Three lines need two breaks, so the empty last line shows in the text only as the trailing
    // break.
    EXPECT_EQ(memo.Text(), QStringLiteral("FAZ II A4\nM10\n"));

    struct Case
    {
        int index;
        QStringList expected;
    };
    // Index 5 lies past the three lines, and Delete then changes nothing.
    const Case cases[] = {
        {0, {"M10", ""}},
        {1, {"FAZ II A4", ""}},
        {2, {"FAZ II A4", "M10"}},  // the last line takes its break along
        {5, {"FAZ II A4", "M10", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        memo.Lines.Assign({"FAZ II A4", "M10", ""});
        memo.Lines.Delete(c.index);
        EXPECT_EQ(memo.Lines.ToList(), c.expected);
    }
    memo.Lines.Clear();
    EXPECT_EQ(memo.Lines.Count(), 0);
}

// A memo of the size of the fastening notes: two short lines fit, a long line wraps.
class MemoDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        memo.resize(117, 200);
        memo.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    }
    QString LongLine() const { return QStringLiteral("FAZ II A4 M10 mit Unterlegscheibe und Mutter verzinkt"); }

    TMemo memo{nullptr, "M_SoghalterObLi"};
};

TEST_F(MemoDisplay, CountsWrappedLinesAsDisplayed)
{
    memo.SetText(QStringLiteral("FAZ II A4"));
    EXPECT_EQ(memo.DisplayedLineCount(), 1);
    memo.SetText(QStringLiteral("FAZ II A4\nM10"));
    EXPECT_EQ(memo.DisplayedLineCount(), 2);
    // An empty text still takes up one row, although Lines.Count() is 0 for an empty memo.
    memo.SetText(QString());
    EXPECT_EQ(memo.DisplayedLineCount(), 1);

    memo.SetText(LongLine());
    const int wrapped = memo.DisplayedLineCount();
    EXPECT_GT(wrapped, 2);
    EXPECT_EQ(memo.Lines.Count(), 1);
    // Joining the rows with nothing between them gives the line back, so the spaces at the wrap
    // points stay part of the rows.
    EXPECT_EQ(memo.DisplayedLines().join(QString()), LongLine());

    // A wider memo wraps less; without word wrap a line is one line.
    memo.resize(600, 200);
    EXPECT_EQ(memo.DisplayedLineCount(), 1);
    memo.resize(117, 200);
    EXPECT_EQ(memo.DisplayedLineCount(), wrapped);
    memo.SetWordWrap(false);
    EXPECT_EQ(memo.DisplayedLineCount(), 1);
}

TEST_F(MemoDisplay, CountIsTheSameShownOrHidden)
{
    memo.SetText(LongLine() + QStringLiteral("\nM10"));
    // Taken before the memo is first shown, so the count must not depend on the memo having been
    // displayed.
    const int hidden = memo.DisplayedLineCount();
    ASSERT_TRUE(ShowActive(memo));
    EXPECT_EQ(memo.DisplayedLineCount(), hidden);
}

TEST_F(MemoDisplay, DeletingThirdDisplayedLineRemovesTheWrappedPart)
{
    // Typing past the end of the second line wraps into a third; the memo cuts that part off.
    memo.SetText(QStringLiteral("FAZ II A4\n") + LongLine());
    ASSERT_GT(memo.DisplayedLineCount(), 2);
    const QStringList before = memo.DisplayedLines();
    // Rows count from 0, so index 2 is the third. Each pass removes one row until two are left:
    // the short line and the start of the long one.
    while (memo.DisplayedLineCount() > 2)
        memo.DeleteDisplayedLine(2);
    EXPECT_EQ(memo.DisplayedLines(), before.mid(0, 2));
    EXPECT_EQ(memo.Lines.Count(), 2);

    // A third line of its own goes with its line break.
    memo.SetText(QStringLiteral("a\nb\nc"));
    memo.DeleteDisplayedLine(2);
    EXPECT_EQ(memo.Text(), QStringLiteral("a\nb"));
    memo.SetText(QStringLiteral("a\nb\nc"));
    memo.DeleteDisplayedLine(1);
    EXPECT_EQ(memo.Text(), QStringLiteral("a\nc"));
}

TEST_F(MemoDisplay, ChangeHandlerThatCutsTheThirdLineSettles)
{
    int changes = 0;
    // Deleting a row changes the text and so calls this handler again. With four rows the first
    // call removes "3", the second sees "1", "2", "4" and removes "4", and the third finds two
    // rows and stops; hence at least three changes.
    memo.OnChange = [&] {
        ++changes;
        if (memo.DisplayedLineCount() >= 3)
            memo.DeleteDisplayedLine(2);
    };
    memo.SetText(QStringLiteral("1\n2\n3\n4"));
    EXPECT_EQ(memo.Lines.ToList(), (QStringList{"1", "2"}));
    EXPECT_GE(changes, 3);
}
