#pragma once

struct DesignModel;

// The item preparation of every drawing pass, before the outlines are drawn: rectangular openings
// are tested against both layers and clipped at the facing layer's edges, their sides get the
// reveal width as dimension marks, the flags of free item slots are cleared, and the rectangular
// openings in neither layer and (with the standard outline) the reinforcements outside the element
// are removed from the model. Round openings drawn as whole circles are cut to both layers.
void RunItemPrePass(DesignModel& m);

// The openings that each side section shows: for section A those of the left half (through the
// left anchor), for section B those of the right half, each with its extent along the section
// line, sorted from bottom to top. At most ten entries per section; the lowest ones are kept.
void BuildSectionOpeningLists(DesignModel& m);
