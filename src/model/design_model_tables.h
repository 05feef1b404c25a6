#pragma once

// The fixed numbers of the design: materials, safety factors, threads, anchor types, brackets,
// parapet anchors and wind coefficients. The reset copies them into the model fields of the same
// name (without the k), which the calculation, the drawings and the report read. Slot 0 of a table
// indexed from 1 holds no value.

// Concrete classes C12/15, C16/20, C20/25, C25/30, C30/37, C35/45, C40/50, C45/55, C50/60,
// C55/67, C60/75, C70/85, C80/95, C90/105 at BInd 1..14; N/mm².
constexpr float kConcreteStrengthFck[15] = {0, 12, 16, 20, 25, 30, 35, 40, 45, 50, 55, 60, 70, 80, 90};
constexpr float kConcreteCubeStrength[15] = {0, 15, 20, 25, 30, 37, 45, 50, 55, 60, 67, 75, 85, 95, 105};
constexpr float kConcreteModulusEcm[15] = {0,     27000, 29000, 30000, 31000, 33000, 34000, 35000,
                                           36000, 37000, 38000, 39000, 41000, 42000, 44000};

// Steel and safety (N/mm² and plain factors).
constexpr float kModulusE = 170000.0f;
constexpr float kSteelModulusEs = 210000.0f;
constexpr float kStrengthF1 = 400.0f;
constexpr float kStrengthF2 = 275.0f;
constexpr float kStrengthFu = 700.0f;
constexpr float kSafetyFactorM = 1.25f;
constexpr float kSafetyFactorC = 1.5f;
constexpr float kResistanceSafetyFactor = 1.1f;
constexpr double kFE_Nu = 0.2;
constexpr double kPi = 3.14159265358979323846;

// Metric threads M2 .. M60 in rows 1..28 (row 11 M12, 13 M16, 15 M20).
constexpr float kThreadStressArea[29] = {  // mm²
    0,     2.07f, 3.39f, 5.03f, 6.78f, 8.78f, 14.2f, 20.1f, 28.9f, 36.6f, 58.0f, 84.3f, 115, 157, 193,
    245,   303,   353,   459,   561,   694,   817,   976,   1117,  1302,  1468,  1758,  2030, 2362};
constexpr float kThreadCoreDiameter[29] = {  // mm
    0,      1.51f,  1.95f,  2.39f,  2.77f,  3.14f,  4.02f,  4.77f,  5.75f,  6.47f,
    8.16f,  9.85f,  11.51f, 13.55f, 14.89f, 16.93f, 18.89f, 20.32f, 23.27f, 25.71f,
    28.65f, 31.09f, 34.03f, 36.48f, 39.42f, 41.87f, 45.87f, 49.25f, 56.64f};
constexpr float kThreadWrenchSize[29] = {  // mm
    0,  4,  5,  5.5f, 5.5f, 7,  8,  10, 10, 13, 16, 18, 19, 24, 27,
    30, 33, 36, 42,   46,   52, 55, 60, 65, 70, 75, 80, 85, 90};

// Bolts, pins and anchorage cross-sections.
constexpr float kBoltDiameter[4] = {0, 1.2f, 1.6f, 2.0f};          // cm, [size 1..3]
constexpr float kPinDiameter[4] = {0, 1.6f, 2.0f, 2.0f};           // cm, [size 1..3]
constexpr float kAnchorageType2Length[4] = {0, 18.0f, 18.0f, 18.0f};  // cm, [size class 1..3]
constexpr float kType1ValueA[4][4] = {  // cm, [size class][variant]
    {0, 0, 0, 0}, {0, 6, 8, 10}, {0, 7, 8, 10}, {0, 9, 10, 10}};
constexpr float kType1ValueB[4][4] = {  // [size class][variant]
    {0, 0, 0, 0}, {0, 6.4f, 6.7f, 7.2f}, {0, 12.8f, 13.6f, 16.0f}, {0, 17.6f, 20.8f, 20.8f}};
constexpr float kStrapWidth = 40.0f;                          // mm
constexpr float kStrapThickness[5] = {0, 4, 5, 6, 8};         // mm, [size class 1..4]

// The type a new position's brackets are worked out for: D.
constexpr int kNewPositionVXType = 4;
// Anchor types A..E at VXTypeUsed 1..5.
constexpr float kVXBracketConstA[8] = {0, 7.67f, 7.67f, 7.67f, 7.67f, 7.67f, 7.67f, 7.67f};
constexpr float kVXBracketConstB[8] = {0, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f};
constexpr float kVXBracketConstC[8] = {0, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f};
constexpr float kVXBracketConstD[6] = {0, 1.4f, 1.4f, 1.68f, 1.8f, 2.1f};
constexpr float kVXMinEdgeDistance[6] = {0, 11, 12, 16, 19, 19};  // cm
constexpr float kVXMinBracketWidth[6] = {0, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f};
constexpr float kVXCharResistance[6] = {0, 19.4f, 25.0f, 35.6f, 52.6f, 85.8f};  // kN
constexpr float kStirrupLength[6] = {0, 25, 25, 30, 35, 50};   // cm
constexpr float kStirrupDiameter[6] = {0, 6, 6, 8, 12, 12};    // mm
constexpr float kVXDrawDimA[6] = {0, 2.6f, 2.6f, 3.2f, 4.0f, 4.0f};       // cm
constexpr float kVXDrawDimB[6] = {0, 17.0f, 17.0f, 18.2f, 22.7f, 22.7f};  // cm
constexpr float kAnchorSymbolDims[5] = {5.0f, 1.0f, 14.0f, 1.2f, 6.0f};   // cm
constexpr float kTypeEPartLength = 75.0f;  // cm
constexpr float kTypeEPartSize = 12.0f;
constexpr float kAnchorDetailOffsetY = 5.5f;   // cm
constexpr float kAnchorDetailLengthB = 15.0f;  // cm
constexpr double kDetailDrawingAngle = 28.0;   // degrees

// Bracket constants by anchor type, cm. The first two start at slot 0 for type A.
constexpr float kUpperPartParams0[7] = {1.25f, 1.25f, 1.5f, 1.8f, 4.0f, 0, 0};
constexpr float kUpperPartParams1[7] = {1.52f, 1.52f, 2.05f, 2.05f, 1.99f, 0, 0};
constexpr float kUpperPartParams2[6] = {0, 3.75f, 4.1f, 4.9f, 6.5f, 8.1f};
constexpr float kUpperPartParams3[6] = {0, 8.68f, 8.68f, 10.59f, 10.07f, 12.04f};
constexpr float kUpperPartParams4[6] = {0, 15.0f, 15.0f, 12.53f, 12.53f, 17.55f};
constexpr float kUpperPartParams5[6] = {0, 0.8f, 0.8f, 0.95f, 1.6f, 1.6f};

// Parapet-anchor types 1..6, cm; the detail drawing uses type kTQDetailType.
constexpr int kTQDetailType = 3;
constexpr float kTQDimA[7] = {0, 4.0f, 4.5f, 5.1f, 6.5f, 6.6f, 7.7f};
constexpr float kTQDimB[7] = {0, 4.4f, 4.8f, 5.4f, 6.6f, 7.0f, 8.3f};
constexpr float kTQDimC[7] = {0, 2.0f, 2.25f, 2.55f, 3.25f, 3.3f, 3.85f};
constexpr float kTQDimD[7] = {0, 1.0f, 1.0f, 1.2f, 1.4f, 1.4f, 1.6f};
constexpr float kTQDimE[7] = {0, 35, 40, 44, 50, 52, 60};

// Wind: basic velocity pressure by wind zone 1..4 (kN/m²) and the external pressure
// coefficients of vertical walls by aspect-ratio row 1..3 and zone (suction A, B, C, E = 1..4;
// pressure D = 1).
constexpr float kBasicVelocityPressure[5] = {0, 0.32f, 0.39f, 0.47f, 0.56f};
constexpr float kCpeSuction1[4][5] = {{0, 0, 0, 0, 0},
                                      {0, -1.7f, -1.1f, -0.7f, -0.7f},
                                      {0, -1.4f, -1.1f, -0.5f, -0.5f},
                                      {0, -1.4f, -1.1f, -0.5f, -0.5f}};
constexpr float kCpeSuction10[4][5] = {{0, 0, 0, 0, 0},
                                       {0, -1.4f, -0.8f, -0.5f, -0.5f},
                                       {0, -1.2f, -0.8f, -0.5f, -0.5f},
                                       {0, -1.2f, -0.8f, -0.5f, -0.3f}};
constexpr float kCpePressure1[4][2] = {{0, 0}, {0, 1.0f}, {0, 1.0f}, {0, 1.0f}};
constexpr float kCpePressure10[4][2] = {{0, 0}, {0, 0.8f}, {0, 0.8f}, {0, 0.7f}};

// Quantity-list additions and load symbols, cm.
constexpr float kScrewLengthAddition = 3.0f;
constexpr float kRailLengthAddition1 = 4.0f;
constexpr float kRailLengthAddition2 = 8.0f;
constexpr float kLoadSymbolSize = 15.0f;
constexpr float kLoadSymbolDims[4] = {4.0f, 10.0f, 6.0f, 5.0f};

// Drawing margins of the elevation and of the outline drawings, px.
constexpr int kDrawingMargins[12] = {60, 60, 40, 50, 60, 60, 30, 20, 40, 40, 40, 50};
constexpr int kOutlineDrawingMargins[4] = {120, 90, 100, 90};
