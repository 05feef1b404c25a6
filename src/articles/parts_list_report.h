#pragma once

#include <optional>
#include <string>

struct ReportBuild;

// The parts list as a report: the articles with their summed quantities, category by category, for
// the whole project or for each position, out of the mounting-parts form's database and in the
// report kit's one-column mode. Reads the form's choice (project-wise or position-wise, the
// selected category or position) and the project's position list.
void BuildPartsListReport(ReportBuild& build);

// The caption of a category and one row per article of it (nothing when it has none), of the whole
// project or of the named position; `width` is the text column's width.
void PrintPartsQuery(ReportBuild& build, int width, const std::string& key, const std::optional<std::string>& position,
                     const std::string& caption);
