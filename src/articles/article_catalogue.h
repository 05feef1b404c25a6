#pragma once

struct DesignModel;

// The article catalogue of the anchor system: 75 numbered slots with a designation and a
// description. The designations never change; the descriptions are composed from the article words
// and sleeve names of the current language, so they are rebuilt whenever those change.

// Writes the designations; slots 0, 6 and 7 are left as they are.
void InitArticleNumbers(DesignModel& m);
// Writes the descriptions from ArticleWord and ReportTexts[18..20] as they stand now; slots 0, 6,
// 7, 11, 15, 16, 20 and 21 are left as they are.
void BuildArticleDescriptions(DesignModel& m);
