#pragma once

// Changes the position list of a project file on disk (adds, copies, renames, removes and sorts its
// position elements), each under the file's write lock, through the document's positions as they stand
// (the document the project file's owner gives, ProjectFile::Document).

#include <string>
#include <vector>

#include "project/project_file_format.h"

class ProjectDocument;

// Appends a position element without children: tag and "Name" the name, "PosStk" the pieces.
bool AppendPositionEntry(ProjectDocument document, const std::string& path, const PositionEntry& position,
                         std::string* error);
// The functions below name a position by its index (from 0) in the program's position list and,
// in `listed`, by its name there: it is found in the file as ProjectDocument::Place finds it, by
// its name when another program changed the file. A new name that stands in the file already is
// refused. An empty `listed` takes the index as the file holds it.

// Puts the position elements into a new order: element i of the result is element order[i]
// (0-based) of the list. The order must name every element of the list once; `listed` holds the
// list's names in its order. Positions of the file that the list does not hold (another program
// added them) follow in their order; a listed one that another program took out is left out.
bool ReorderPositionElements(ProjectDocument document, const std::string& path, const std::vector<int>& order,
                             std::string* error, const std::vector<std::string>& listed = {});

// Appends a copy of the position element at `index` with a new tag and "Name".
bool AppendPositionCopy(ProjectDocument document, const std::string& path, int index, const std::string& name,
                        std::string* error, const std::string& listed = std::string());
// Gives the position element at `index` a new tag, "Name" and "PosStk" (its number of pieces), in
// its place: the position keeps its place in the list and the file.
bool RenamePositionInPlace(ProjectDocument document, const std::string& path, int index, const std::string& name,
                           const std::string& pieces, std::string* error, const std::string& listed = std::string());
// Removes the position element at `index`.
bool RemovePositionAt(ProjectDocument document, const std::string& path, int index, std::string* error,
                      const std::string& listed = std::string());
