#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "calc/calculation_messages.h"
#include "calc/checks/check_common.h"
#include "calc/fe/fe_dump.h"
#include "calc/fe/fe_solver.h"
#include "calc/fe/plate_element.h"
#include "calc/fe/plate_fe.h"
#include "calc/loads/anchor_actions.h"
#include "platform/core/number_text.h"
#include "model/design_model.h"
#include "model/design_model_hooks.h"
#include "model/text_language.h"

namespace {

const char* const kDumpFileName = "Ber-Ergebnisse.txt";

// The folder of the project in use, where its results file goes (with its separator); the project
// folder of the settings while no project file is known.
std::string ResultsFolder(const DesignModel& m)
{
    const auto& inUse = ModelHooks().WorkingFilePath;
    const std::string file = inUse ? inUse() : std::string();
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? m.Prj_Pfad : file.substr(0, slash + 1);
}

std::string Localised(const DesignModel& m, const std::string& german, const std::string& english)
{
    return !InEnglish(m) ? german : english;
}

// The text under which the results file lists an element's stiffness matrix and load vector: the
// width and height with two decimals, the thickness with three, in the user's number format
// (halves rounded away from zero: 33.125 reads "33,13"). Elements of one text are listed once.
std::string ElementKey(const FeElementRecord& e)
{
    constexpr int kKeyPrecision = 15;
    return FormatFixed(e.Width, kKeyPrecision, 2) + "+" + FormatFixed(e.Height, kKeyPrecision, 2) + "+"
           + FormatFixed(e.Thickness, kKeyPrecision, 3);
}

double ConcretePlateRigidity(const DesignModel& m, double thickness)
{
    // The concrete class as the anchor checks take it: a class outside the table never reads past it.
    const double ecm = m.ConcreteModulusEcm[anchor_checks::ConcreteClass(m)];
    return 0.1 * ecm * thickness * thickness * thickness / (12.0 * (1.0 - m.FE_Nu * m.FE_Nu));
}

double ReinforcementRigidity(const DesignModel& m)
{
    if (m.FEReinforcementOn != 1)
        return 0.0;
    // Bars at 15 cm carrying FE_AsBew per metre.
    const double d = std::sqrt(double(m.FE_AsBew) * 15.0 / (m.Pi * 25.0));
    const double hs = double(m.Vors) - 2.0 * double(m.Bede);
    const double s = (double(m.SteelModulusEs) - double(m.ConcreteModulusEcm[anchor_checks::ConcreteClass(m)])) / 15.0 * m.Pi * d * d / 32.0
                     * (4.0 * hs * hs + 1.0);
    return double(float(s));
}

struct Level
{
    int level;     // 0 lower, 1 upper
    int position;  // 1 left, 2 right
};
constexpr Level kSupportPlace[5] = {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {1, 2}};

// Cross-section (cm²) and length (cm) of the anchorage part that holds fixing point k.
bool SpringSection(const DesignModel& m, int k, double& area, double& length)
{
    const bool lower = k <= 2;
    const int side = lower ? k : k - 2;
    const int type = lower ? m.VerAnkTypUn[side] : m.VerAnkTypOb[side];
    const double restraint = m.RestraintLength[lower ? 0 : 1][side];
    auto circle = [&](float diameter) { return m.Pi * double(diameter) * double(diameter) / 4.0; };
    auto strap = [&](int sizeClass) {
        return double(m.StrapWidth) / 10.0 * double(m.StrapThickness[std::clamp(sizeClass, 0, 4)]) / 10.0;
    };
    if (type == 1) {
        area = circle(m.BoltDiameter[std::clamp(lower ? m.FixingClassType1Un : m.FixingClassType1Ob, 0, 3)]);
        length = restraint;
        return true;
    }
    if (type == 2 && lower) {
        area = circle(m.PinDiameter[std::clamp(m.FixingClassType2Un[side], 0, 3)]);
        length = 2.0;
        return true;
    }
    if (type == 2) {
        area = strap(m.FixingClassType2Ob);
        length = restraint;
        return true;
    }
    if (type == 3 && lower) {
        area = strap(m.FixingClassType3Un);
        length = restraint;
        return true;
    }
    return false;
}

// The stiffness matrices of the element sizes of the last run. The mesh lines are floats: the
// widths of a regular mesh differ in their last bits, and each exact size is integrated once (the
// nine Gauss points, the costliest step of the element matrices). A Calculate on the same mesh (the
// same panel again, another load, a value that moves no mesh line) takes the matrices kept instead.
// The key is the exact width and height by their bits and the Poisson ratio: a matrix is taken only
// for the size it was integrated for. The matrix of an element with plate does not depend on its
// thickness; the assembly scales it. Sizes a run does not use are let go at its end.
class KeptElementMatrices
{
public:
    const ElementMatrix& Of(double width, double height, double thickness, double nu)
    {
        const auto [at, added] = bySize_.try_emplace(
            {std::bit_cast<uint64_t>(width), std::bit_cast<uint64_t>(height), std::bit_cast<uint64_t>(nu)});
        if (added)
            at->second.matrix = IntegrateElementStiffness(width, height, thickness, nu);
        at->second.used = true;
        return at->second.matrix;
    }

    void Forget() { bySize_.clear(); }

    void ForgetUnused()
    {
        for (auto at = bySize_.begin(); at != bySize_.end();) {
            if (!at->second.used) {
                at = bySize_.erase(at);
                continue;
            }
            at->second.used = false;
            ++at;
        }
    }

private:
    struct Kept
    {
        ElementMatrix matrix;
        bool used = false;
    };
    std::map<std::array<uint64_t, 3>, Kept> bySize_;
};

// The large arrays of a run keep their memory for the next run: a Calculate on the same panel needs
// the same sizes again, and fresh memory costs more to touch than to clear.
struct KeptRunArrays
{
    FeProfileMatrix K;
    std::vector<FeLoadRow> loads;
    KeptElementMatrices elementMatrices;
};

KeptRunArrays& KeptArrays()
{
    static KeptRunArrays arrays;
    return arrays;
}

// Everything one run builds and releases at its end.
class PlateRun
{
public:
    explicit PlateRun(DesignModel& model)
        : m(model)
        , nx(model.FELineCountX)
        , ny(model.FELineCountY)
        , elementCount(model.FEElementCount)
        , K(KeptArrays().K)
        , loads(KeptArrays().loads)
    {
    }

    bool Run();
    // Steps up to the solve: false when the mesh arrays do not fit or a support has no node.
    bool BuildSystem();
    FeProfileMatrix& Matrix() { return K; }
    // Row of K of each degree of freedom 1..n.
    const std::vector<int>& SolveOrder() const { return solveOrder; }
    std::vector<FeLoadRow>& Loads() { return loads; }

private:
    int NodeMap(int column, int row) const { return nodeMap[std::size_t(row)][std::size_t(column)]; }
    // The degree of freedom a load or a support at node (column, row) acts on, 0 for none. A node
    // on an opening's edge counts as in the opening, yet the plate beside it holds it: the loads
    // and supports put on it act there.
    int LoadDof(int column, int row) const
    {
        if (column < 1 || column > nx || row < 1 || row > ny)
            return 0;
        const int dof = NodeMap(column, row);
        return dof > 0 || FeNodeHeldByPlate(m, column, row) ? std::abs(dof) : 0;
    }
    int SolveRow(int dof) const { return solveOrder[std::size_t(dof)]; }
    bool OpenDump();
    void ElementStiffness();
    void ScaleForThickness();
    void Numbering();
    void ElementLoadVectors();
    ElementVector ThermalLoad(int e) const;
    void Assemble();
    void DofsWithoutStiffness();
    void DumpLoadVectors();
    bool SupportSprings();
    void LoadColumns();
    void Reactions();
    void DumpDeflections();

    DesignModel& m;
    const int nx;
    const int ny;
    const int elementCount;
    int n = 0;
    bool thicknessVaries = false;
    FeDump dump;
    std::vector<std::vector<int32_t>> nodeMap;          // [row 1..NY][column 1..NX]
    std::vector<std::array<int32_t, 12>> elementDofs;   // [element 1..]
    // Elements of one exact size share one stiffness matrix, scaled on assembly for their thickness.
    std::vector<ElementMatrix> stiffness;               // [0: none, then one per size]
    std::vector<int32_t> stiffnessOfElement;            // [element 1..] -> index into stiffness
    std::vector<double> stiffnessScale;                 // [element 1..]
    // The unit load's vector of each stiffness matrix's size (the thermal vector, a few products,
    // is worked out where it is added).
    std::vector<ElementVector> uniformLoad;             // like stiffness
    std::vector<std::string> loadKeys;                  // the results file's keys, in listing order
    std::vector<int> solveOrder;                        // [dof 1..n] -> row of K
    FeProfileMatrix& K;
    std::vector<FeLoadRow>& loads;
};

bool PlateRun::OpenDump()
{
    const std::string path = ResultsFolder(m) + kDumpFileName;
    if (!ResultsFolder(m).empty() && dump.Open(path))
        return true;
    // What stands at the file's name (a link, a fifo, a folder) is named; a missing folder is the message.
    const std::string reason = dump.Error().rfind(path + ": ", 0) == 0 ? " " + dump.Error() : "";
    RecordCalculationMessage(m, Localised(m, "Die Datei \"" + path + "\" kann nicht geschrieben werden." + reason,
                                 "The file \"" + path + "\" cannot be written." + reason));
    return false;
}

void PlateRun::ElementStiffness()
{
    stiffness.assign(1, ElementMatrix{});
    stiffnessOfElement.assign(std::size_t(elementCount + 1), 0);
    loadKeys.clear();
    // Each element is assembled with the matrix of its own sizes: a sliver a few thousandths of a
    // centimetre narrower than its neighbour is that much softer, and a neighbour's matrix would
    // move the reactions off the load's line. The results file lists one matrix per key text all
    // the same, the first element's of that text. Sizes by their bits: exact, and ordered whatever
    // they hold; at most one matrix per element.
    std::map<std::array<uint64_t, 3>, int32_t> sizes;  // width, height, thickness -> matrix
    std::set<std::string> listed;  // key texts the results file shows
    m.FEPlateArea = 0.0f;
    // Where the wind acts in this model: the centroid of the elements that carry it.
    double firstMomentX = 0.0;
    double firstMomentY = 0.0;
    const bool linesKept = int(m.FEMeshLineX.size()) == nx + 1 && int(m.FEMeshLineY.size()) == ny + 1;
    for (int e = 1; e <= elementCount; ++e) {
        const FeElementRecord& element = m.FEElements[std::size_t(e)];
        if (element.Thickness != double(m.Vors))
            thicknessVaries = true;
        if (element.Thickness == 0.0)
            continue;
        // The sum is a float; the product is not rounded on its own.
        m.FEPlateArea = float(double(m.FEPlateArea) + element.Width * element.Height);
        if (linesKept) {
            const std::size_t column = std::size_t((e - 1) % (nx - 1) + 1);
            const std::size_t row = std::size_t((e - 1) / (nx - 1) + 1);
            firstMomentX += element.Width * element.Height * (double(m.FEMeshLineX[column]) + element.Width / 2.0);
            firstMomentY += element.Width * element.Height * (double(m.FEMeshLineY[row]) + element.Height / 2.0);
        }
        const auto [size, added] =
            sizes.try_emplace({std::bit_cast<uint64_t>(element.Width), std::bit_cast<uint64_t>(element.Height),
                               std::bit_cast<uint64_t>(element.Thickness)},
                              int32_t(stiffness.size()));
        stiffnessOfElement[std::size_t(e)] = size->second;
        if (!added)
            continue;
        stiffness.push_back(
            KeptArrays().elementMatrices.Of(element.Width, element.Height, element.Thickness, m.FE_Nu));
        // A size new to the run whose text is listed already (it differs below the key's decimals).
        std::string key = ElementKey(element);
        if (!listed.insert(key).second)
            continue;
        loadKeys.push_back(std::move(key));
        const ElementMatrix& ke = stiffness.back();

        dump.NewLine().Text("Matrix chostkosti einzelne Elemente  a/b/t = ");
        dump.Truncated(element.Width, 2);
        dump.Text("/");
        dump.Truncated(element.Height, 2);
        dump.Text("/");
        dump.Truncated(element.Thickness, 2);
        dump.NewLine();
        for (int r = 1; r <= 12; ++r) {
            dump.Int(r).Text(".").Blanks(r < 10 ? 3 : 1);
            for (int c = 1; c <= 12; ++c)
                dump.Blanks(dump.Truncated(ke[std::size_t(r - 1)][std::size_t(c - 1)], 3) == 0 ? 7 : 3);
            dump.NewLine();
        }
        dump.NewLine().NewLine();
    }
    KeptArrays().elementMatrices.ForgetUnused();
    m.PlateRigidity = ConcretePlateRigidity(m, m.Vors) + ReinforcementRigidity(m);
    const double area = double(m.FEPlateArea);
    m.FEPlateCentroidX = linesKept && area > 0.0 ? firstMomentX / area : 0.0;
    m.FEPlateCentroidY = linesKept && area > 0.0 ? firstMomentY / area : 0.0;
}

void PlateRun::ScaleForThickness()
{
    stiffnessScale.assign(std::size_t(elementCount + 1), 1.0);
    if (!thicknessVaries)
        return;
    // Elements of another thickness (openings, thickenings, void): their own concrete rigidity.
    for (int e = 1; e <= elementCount; ++e)
        stiffnessScale[std::size_t(e)] = ConcretePlateRigidity(m, m.FEElements[std::size_t(e)].Thickness) / m.PlateRigidity;
}

void PlateRun::Numbering()
{
    nodeMap.assign(std::size_t(ny + 1), std::vector<int32_t>(std::size_t(nx + 1), 0));
    elementDofs.assign(std::size_t(elementCount + 1), {});
    auto node = [&](int i, int j) { return FeNodeNumber(nx, ny, i, j); };
    solveOrder.assign(std::size_t(n + 1), 0);
    for (int j = 1; j <= ny; ++j)
        for (int i = 1; i <= nx; ++i)
            for (int d = 0; d < 3; ++d)
                solveOrder[std::size_t(3 * node(i, j) - 2 + d)] = 3 * (FeSolveNodeNumber(nx, ny, i, j) - 1) + d;
    auto mapNode = [&](int i, int j) {
        const int first = 3 * node(i, j) - 2;
        const int state = m.FENodeState[std::size_t(j)][std::size_t(i)];
        nodeMap[std::size_t(j)][std::size_t(i)] = (state == 1 || state == 3) ? -first : first;
    };
    int e = 0;
    for (int j = 1; j <= ny - 1; ++j) {
        for (int i = 1; i <= nx - 1; ++i) {
            ++e;
            const int nodes[4] = {node(i, j), node(i, j + 1), node(i + 1, j), node(i + 1, j + 1)};
            for (int k = 0; k < 4; ++k)
                for (int d = 0; d < 3; ++d)
                    elementDofs[std::size_t(e)][std::size_t(3 * k + d)] = 3 * nodes[k] - 2 + d;
            if (e == 1)
                dump.Text("Matrix von Indexen").NewLine();
            dump.Int(e).Text(".").Blanks(e < 10 ? 3 : 1);
            for (int32_t g : elementDofs[std::size_t(e)])
                dump.General(g).Blanks(g < 10 ? 3 : 1);
            dump.NewLine();

            mapNode(i, j);
            if (i == nx - 1)
                mapNode(i + 1, j);
            if (j == ny - 1)
                mapNode(i, j + 1);
            if (i == nx - 1 && j == ny - 1)
                mapNode(i + 1, j + 1);
        }
    }
    dump.NewLine().Text("Matrix von Z1 Indexen").NewLine();
    for (int r = ny; r >= 1; --r) {
        dump.Int(r).Text(".").Blanks(1);
        for (int c = 1; c <= nx; ++c) {
            const int32_t value = NodeMap(c, r);
            dump.Int(value);
            if (value >= 0)
                dump.Blanks(1);
            const int32_t magnitude = value < 0 ? -value : value;
            dump.Blanks(magnitude < 10 ? 4 : magnitude < 100 ? 3 : 1);
        }
        dump.NewLine();
    }
    dump.NewLine();
}

void PlateRun::ElementLoadVectors()
{
    // Elements of one size share the stiffness matrix and the unit load's vector: the vector of
    // matrix k belongs to the k-th size, and an element without thickness takes the zeros of slot 0.
    uniformLoad.assign(stiffness.size(), ElementVector{});
    std::size_t computed = 0;
    const double D = m.PlateRigidity;
    m.FEThermalExpansion = 1.0e-5;
    m.FEThermalMoment = -(1.0 + m.FE_Nu) * (D * m.FE_DelT * m.FEThermalExpansion / double(m.Vors));
    for (int e = 1; e <= elementCount; ++e) {
        const FeElementRecord& element = m.FEElements[std::size_t(e)];
        const std::size_t k = std::size_t(stiffnessOfElement[std::size_t(e)]);
        if (k == 0 || k <= computed)
            continue;
        uniformLoad[k] = UniformLoadVector(element.Width, element.Height, element.Thickness, D);
        computed = k;
    }
}

ElementVector PlateRun::ThermalLoad(int e) const
{
    const FeElementRecord& element = m.FEElements[std::size_t(e)];
    return ThermalLoadVector(element.Width, element.Height, element.Thickness, m.FEThermalMoment, m.PlateRigidity);
}

void PlateRun::Assemble()
{
    // A void element (thickness 0) holds no stiffness and no load: it neither widens the band nor
    // adds anything.
    auto holdsStiffness = [&](int e) { return m.FEElements[std::size_t(e)].Thickness != 0.0; };
    std::vector<int> lastColumn(static_cast<std::size_t>(n));
    for (int r = 0; r < n; ++r)
        lastColumn[std::size_t(r)] = r;
    for (int e = 1; e <= elementCount; ++e) {
        if (!holdsStiffness(e))
            continue;
        int last = 0;
        for (int32_t dof : elementDofs[std::size_t(e)])
            last = std::max(last, SolveRow(dof));
        for (int32_t dof : elementDofs[std::size_t(e)])
            lastColumn[std::size_t(SolveRow(dof))] = std::max(lastColumn[std::size_t(SolveRow(dof))], last);
    }
    K.Reset(lastColumn);
    loads.assign(std::size_t(n + 1), FeLoadRow{});
    for (int e = 1; e <= elementCount; ++e) {
        if (!holdsStiffness(e))
            continue;
        const auto& dofs = elementDofs[std::size_t(e)];
        const ElementMatrix& ke = stiffness[std::size_t(stiffnessOfElement[std::size_t(e)])];
        const double scale = stiffnessScale[std::size_t(e)];
        const ElementVector& uniform = uniformLoad[std::size_t(stiffnessOfElement[std::size_t(e)])];
        const ElementVector thermal = ThermalLoad(e);
        int rows[12];
        for (int r = 0; r < 12; ++r)
            rows[r] = SolveRow(dofs[std::size_t(r)]);
        for (int r = 0; r < 12; ++r) {
            const int dof = dofs[std::size_t(r)];
            const int row = rows[r];
            // The upper triangle in the solve's order.
            double* diagonal = &K.At(row, row);
            for (int c = 0; c < 12; ++c)
                if (row <= rows[c])
                    diagonal[rows[c] - row] += ke[std::size_t(r)][std::size_t(c)] * scale;
            loads[std::size_t(dof)][0] += uniform[std::size_t(r)];
            loads[std::size_t(dof)][10] += thermal[std::size_t(r)];
        }
    }
}

void PlateRun::DofsWithoutStiffness()
{
    if (m.FEHasVoidNodes != 1)
        return;
    // Degrees of freedom that only void elements touch end with zero deflection.
    for (int d = 1; d <= n; ++d) {
        if (K.At(SolveRow(d), SolveRow(d)) == 0.0) {
            K.At(SolveRow(d), SolveRow(d)) = 1.0;
            loads[std::size_t(d)][0] = 0.0;
            loads[std::size_t(d)][10] = 0.0;
        }
    }
}

void PlateRun::DumpLoadVectors()
{
    // The j-th stored key goes with the thermal vector of the j-th element.
    for (std::size_t j = 0; j < loadKeys.size(); ++j) {
        dump.NewLine().Text("einzelne Elemente Vektor rechtes Teil / D1 a+b= ").Text(loadKeys[j]).NewLine();
        const ElementVector thermal = ThermalLoad(int(std::min(j + 1, std::size_t(elementCount))));
        for (int r = 1; r <= 12; ++r) {
            dump.Int(r).Text(".").Blanks(r < 10 ? 3 : 1);
            dump.Blanks(dump.Truncated(thermal[std::size_t(r - 1)], 5) == 0 ? 7 : 3);
            dump.NewLine();
        }
    }
    dump.NewLine().Text("Vektor rechtes Teil / D1 Allgemein").NewLine();
    for (int d = 1; d <= n; ++d) {
        dump.Int(d).Text(".").Blanks(d < 10 ? 2 : 1);
        const int32_t unit = dump.Truncated(loads[std::size_t(d)][0], 6);
        dump.Blanks(unit == 0 ? 6 : unit > 0 ? 3 : 1);
        dump.Truncated(loads[std::size_t(d)][10], 6);
        dump.NewLine();
    }
}

bool PlateRun::SupportSprings()
{
    const double D = m.PlateRigidity;
    for (int k = 1; k <= m.FEAnchorPointCount && k <= 4; ++k) {
        double area = 0.0;
        double length = 0.0;
        // A restraint of no free length stands in a band as thick as the panel: it is kept as a
        // very short, very stiff one, as in the single-span system. A fixing without a section
        // cannot be left out either: the panel is then not held as built, and the model is not
        // solved.
        const bool section = SpringSection(m, k, area, length);
        length = std::fmax(length, kShortestRestraintLength);
        m.FESupportStiffness[k] = section ? 0.1 * double(m.ModulusE) * area / length : 0.0;
        const int col = m.FEAnchorNodeCol[k];
        const int row = m.FEAnchorNodeRow[k];
        m.FEAnchorDof[k] = LoadDof(col, row);
        if (m.FEAnchorDof[k] <= 0 || !std::isfinite(m.FESupportStiffness[k]) || !(m.FESupportStiffness[k] > 0.0))
            return false;
        const int springRow = SolveRow(m.FEAnchorDof[k]);
        K.At(springRow, springRow) += double(float(m.FESupportStiffness[k] / D));
    }
    return true;
}

void PlateRun::LoadColumns()
{
    const double D = m.PlateRigidity;
    int vx[3] = {0, 0, 0};
    for (int k = 1; k <= std::min(m.FEVXPointCount, 2); ++k)
        vx[k] = LoadDof(m.FEVXNodeCol[k], m.FEVXNodeRow[k]);

    // Dead weight at the VX anchors: horizontal force on the deflection, eccentricity moment on
    // the rotation about x.
    const float hLi = float(double(m.VXForceHorLi) / D);
    const float hRe = float(double(m.VXForceHorRe) / D);
    const float mLi = float(-(double(m.Vors) - double(m.CentroidZ)) * double(m.VXForceVertLi) / D);
    const float mRe = float(-(double(m.Vors) - double(m.CentroidZ)) * double(m.VXForceVertRe) / D);

    // Vertical additional loads at the VX anchors: [side 0 left, 1 right].
    float hc[2] = {}, hd[2] = {}, mc[2] = {}, md[2] = {};
    for (int r = 1; r <= m.AddLoadVertCount && r < kLoadRowSlots; ++r) {
        const double z = m.AddLoadVert[2][r];
        const double f = m.AddLoadVert[4][r];
        const float hor[2] = {m.VXAddForceHorRowLi[r], m.VXAddForceHorRowRe[r]};
        const float vert[2] = {m.VXAddForceVertRowLi[r], m.VXAddForceVertRowRe[r]};
        // The sums are floats; each term is added unrounded.
        for (int s = 0; s < 2; ++s) {
            hc[s] = float(double(hc[s]) + double(hor[s]) / f / D);
            hd[s] = float(double(hd[s]) + double(hor[s]) / D);
            mc[s] = float(double(mc[s]) - (double(m.Vors) - z) * (double(vert[s]) / f) / D);
            md[s] = float(double(md[s]) - (double(m.Vors) - z) * double(vert[s]) / D);
        }
    }

    struct Slot
    {
        float h = 0, moment = 0, hc = 0, hd = 0, mc = 0, md = 0;
    };
    Slot slot[3];
    const Slot left{hLi, mLi, hc[0], hd[0], mc[0], md[0]};
    const Slot right{hRe, mRe, hc[1], hd[1], mc[1], md[1]};
    if (m.FEVXPointCount == 2) {
        slot[1] = left;
        slot[2] = right;
    } else if (m.FEVXPointCount == 1) {
        slot[1] = m.VXPresentLi == 1 ? left : right;
    }

    // A row whose point found no node of the facing layer acts nowhere; the solve says so once it
    // stands.
    std::vector<int> pinDof(std::size_t(kLoadRowSlots), 0);
    std::vector<int> horDof(std::size_t(kLoadRowSlots), 0);
    for (auto& row : m.FELoadRowOffPlate)
        std::fill(std::begin(row), std::end(row), 0);
    // A row off the panel or in an opening is taken by neither system, whatever node lies near it.
    for (int k = 1; k <= m.PinLoadCount && k < kLoadRowSlots; ++k) {
        if (!LoadRowOnPanel(m, PointLoadTable::PinLoads, k))
            continue;
        pinDof[std::size_t(k)] = LoadDof(m.FEPinLoadNodeCol[k], m.FEPinLoadNodeRow[k]);
        m.FELoadRowOffPlate[int(PointLoadTable::PinLoads)][k] = pinDof[std::size_t(k)] <= 0 ? 1 : 0;
    }
    for (int k = 1; k <= m.AddLoadHorCount && k < kLoadRowSlots; ++k) {
        if (!LoadRowOnPanel(m, PointLoadTable::HorizontalLoads, k))
            continue;
        horDof[std::size_t(k)] = LoadDof(m.FEHorLoadNodeCol[k], m.FEHorLoadNodeRow[k]);
        m.FELoadRowOffPlate[int(PointLoadTable::HorizontalLoads)][k] = horDof[std::size_t(k)] <= 0 ? 1 : 0;
    }

    const float q = float(1.0 * double(m.ElementArea) / double(m.FEPlateArea));
    for (int d = 1; d <= n; ++d) {
        FeLoadRow& b = loads[std::size_t(d)];
        b[1] = b[0] * double(q);

        // Both VX anchors on one node both act on it, as several load rows do.
        b[2] = b[8] = b[9] = 0.0;
        for (int k = 1; k <= 2; ++k) {
            if (vx[k] <= 0)
                continue;
            const bool vertical = m.AddLoadVertCount >= 1;
            if (d == vx[k]) {
                b[2] += slot[k].h;
                b[8] += vertical ? slot[k].hc : 0.0f;
                b[9] += vertical ? slot[k].hd : 0.0f;
            } else if (d == vx[k] + 1) {
                b[2] += slot[k].moment;
                b[8] += vertical ? slot[k].mc : 0.0f;
                b[9] += vertical ? slot[k].md : 0.0f;
            }
        }

        // Several rows on one node all act on it.
        b[3] = b[4] = b[5] = 0.0;
        for (int k = 1; k <= m.PinLoadCount && k < kLoadRowSlots; ++k) {
            if (d == pinDof[std::size_t(k)]) {
                b[3] += double(m.PinLoad[3][k]) / D;
                b[4] += double(m.PinLoad[4][k]) / D;
                b[5] += double(m.PinLoad[5][k]) / D;
            }
        }
        b[6] = b[7] = 0.0;
        for (int k = 1; k <= m.AddLoadHorCount && k < kLoadRowSlots; ++k) {
            if (d == horDof[std::size_t(k)]) {
                b[6] += double(m.AddLoadHor[3][k]) / D;
                b[7] += double(m.AddLoadHor[3][k]) * double(m.AddLoadHor[4][k]) / D;
            }
        }
    }
}

void PlateRun::DumpDeflections()
{
    dump.NewLine().NewLine().Text("Matrix Progibov").NewLine();
    for (int r = ny; r >= 1; --r) {
        dump.Int(r).Text(".").Blanks(1);
        for (int c = 1; c <= nx; ++c) {
            const int dof = NodeMap(c, r);
            dump.Truncated(dof > 0 ? loads[std::size_t(dof)][20] : 0.0, 3);
            bool marked = false;
            for (int s = 1; s <= m.FEAnchorPointCount && s <= 4; ++s)
                marked = marked || (m.FEAnchorNodeCol[s] == c && m.FEAnchorNodeRow[s] == r);
            for (int k = 1; k <= m.FEVXPointCount && k <= 2; ++k)
                marked = marked || (m.FEVXNodeCol[k] == c && m.FEVXNodeRow[k] == r);
            if (marked)
                dump.Text("x");
            dump.Blanks(3);
        }
        dump.NewLine();
    }
    dump.NewLine().NewLine();
}

void PlateRun::Reactions()
{
    // The FE forces replace those of the single-span system at the four corner places.
    for (int a = 0; a <= 7; ++a)
        for (int l = 0; l <= 1; ++l)
            for (int p = 1; p <= 2; ++p)
                m.AnchorDesignForce[a][l][p] = 0.0f;

    struct Group
    {
        const char* title;
        int firstCase;
        int lastCase;
        int digits;
    };
    const Group groups[] = {
        {"Reakzii v Oporax aus Wind für 1 kN/qm", 1, 1, 3},
        {"Reakzii v Oporax aus Gewicht", 2, 2, 6},
        {"Reakzii v Oporax aus Verstiftung", 3, 5, 6},
        {"Reakzii v Oporax aus Zusatzlast horizontal", 6, 7, 6},
        {"Reakzii v Oporax aus Zusatzlast vertikal", 8, 9, 6},
        {"Reakzii v Oporax aus Temperatur", 10, 10, 3},
    };
    const int supports = std::min(m.FEAnchorPointCount, 4);
    for (const Group& group : groups) {
        dump.NewLine().Text(group.title).NewLine();
        for (int k = group.firstCase; k <= group.lastCase; ++k) {
            m.FEReactionSum = 0.0f;
            const int pinCase = k - 3;  // 0, 1, 2 for the three pin cases
            for (int r = 1; r <= ny; ++r) {
                for (int c = 1; c <= nx; ++c) {
                    for (int s = 1; s <= supports; ++s) {
                        if (m.FEAnchorNodeCol[s] != c || m.FEAnchorNodeRow[s] != r)
                            continue;
                        const int d = LoadDof(c, r);
                        const float R = float(loads[std::size_t(d)][std::size_t(10 + k)] * m.FESupportStiffness[s]);
                        m.FEReaction[s] = R;
                        dump.Int(s).Text(".").Blanks(1);
                        dump.Truncated(R, group.digits);
                        dump.NewLine();
                        if (k == 1) {
                            const Level place = kSupportPlace[s];
                            m.AnchorDesignForce[1][place.level][place.position] = R * m.Wdd * m.GammaQ;
                            m.AnchorDesignForce[0][place.level][place.position] = R * m.Wsd * m.GammaQ;
                        } else {
                            for (int p = 1; p <= 4; ++p) {
                                if (m.FEAnchorSlot[p] != s)
                                    continue;
                                const Level place = kSupportPlace[p];
                                if (k >= 3 && k <= 5) {
                                    m.FEPinReaction[pinCase][place.level][place.position] = R;
                                } else {
                                    static constexpr int actionOfCase[11] = {0, 0, 2, 0, 0, 0, 4, 3, 5, 6, 7};
                                    m.AnchorDesignForce[actionOfCase[k]][place.level][place.position] = R;
                                }
                            }
                        }
                        m.FEReactionSum += R;
                    }
                }
            }
            if (k >= 3 && k <= 5) {
                static constexpr int actionOfPinCase[3] = {2, 1, 0};
                for (int l = 0; l <= 1; ++l)
                    for (int p = 1; p <= 2; ++p)
                        m.AnchorDesignForce[actionOfPinCase[pinCase]][l][p] += m.FEPinReaction[pinCase][l][p];
            }
            dump.NewLine().Text("Summe = ");
            dump.Truncated(m.FEReactionSum, 3);
            dump.NewLine();
        }
        dump.NewLine();
    }
    dump.NewLine().Text("D2 = ");
    for (int s = 1; s <= supports; ++s) {
        dump.Truncated(m.FESupportStiffness[s], 4);
        dump.NewLine();
    }
}

bool PlateRun::BuildSystem()
{
    n = nx * ny * 3;
    m.FEDofCount = n;
    if (nx < 2 || ny < 2 || elementCount != (nx - 1) * (ny - 1) || int(m.FEElements.size()) <= elementCount
        || int(m.FENodeState.size()) <= ny)
        return false;
    ElementStiffness();
    ScaleForThickness();
    Numbering();
    ElementLoadVectors();
    Assemble();
    DofsWithoutStiffness();
    DumpLoadVectors();
    const bool supported = SupportSprings();
    LoadColumns();
    return supported;
}

bool PlateRun::Run()
{
    m.FESolved = 0;
    const bool dumpOpened = OpenDump();
    const bool supported = BuildSystem();
    if (K.Size() == 0) {
        dump.Close();
        return false;
    }
    FeLoadTableCounts counts;
    counts.pinLoads = m.PinLoadCount;
    counts.horizontalLoads = m.AddLoadHorCount;
    counts.verticalLoads = m.AddLoadVertCount;
    // A zero pivot that needs a row exchange sends the solve to the dense path, which starts from
    // the system as assembled: build it again (the text dump already holds its sections).
    auto rebuild = [this] {
        dump.Suspend(true);
        Assemble();
        DofsWithoutStiffness();
        SupportSprings();
        LoadColumns();
        dump.Suspend(false);
    };
    if (!supported || SolveFeSystem(K, solveOrder, loads, counts, rebuild) != FeSolveResult::Solved) {
        RecordFeSkipReason(m, {
            "FE-Berechnung: das Gleichungssystem ist singulär (die Befestigungen halten die Platte nicht); "
            "es gelten die Kräfte des Einfeldsystems.",
            "FE calculation: the system of equations is singular (the fixings do not hold the panel); "
            "the forces of the single-span system apply."});
        dump.Close();
        return false;
    }
    m.FESolved = 1;
    // Rows on the panel without a node of the mesh are left out too.
    RecordLoadRowsLeftOut(m);
    DumpDeflections();
    Reactions();
    dump.Close();
    if (dumpOpened && dump.Failed()) {
        // Opening worked but a later write did not (a full disk): say so once.
        const std::string path = ResultsFolder(m) + kDumpFileName;
        RecordCalculationMessage(m, Localised(m, "Die Datei \"" + path + "\" kann nicht geschrieben werden: " +
                                                     dump.Error(),
                                     "The file \"" + path + "\" cannot be written: " + dump.Error()));
    }
    return true;
}

}  // namespace

void ForgetKeptElementMatrices()
{
    KeptArrays().elementMatrices.Forget();
}

double FeBandWork(int nx, int ny, bool alongColumns)
{
    const double n = 3.0 * nx * ny;
    const double halfBandwidth = 3.0 * ((alongColumns ? ny : nx) + 1) + 2;
    return n * halfBandwidth * halfBandwidth;
}

bool FeNodesNumberedAlongColumns(int nx, int ny)
{
    // The largest square mesh within the degree-of-freedom limit has this many nodes per side.
    const int side = int(std::sqrt(double(kMaxFeDofCount) / 3.0));
    return ny < nx && FeBandWork(nx, ny, false) > FeBandWork(side, side, false);
}

int FeNodeNumber(int nx, int ny, int column, int row)
{
    return FeNodesNumberedAlongColumns(nx, ny) ? (column - 1) * ny + row : (row - 1) * nx + column;
}

int FeSolveNodeNumber(int nx, int ny, int column, int row)
{
    return ny < nx ? (column - 1) * ny + row : (row - 1) * nx + column;
}

void PlateCurvatureMatrix(DesignModel& m, float B, float A, float y, float x)
{
    CurvatureRows rows;
    EvaluateCurvatureMatrix(B, A, y, x, rows);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 12; ++c)
            m.FECurvatureMatrix[r + 1][c + 1] = rows[r][c];
}

bool AssemblePlateFe(DesignModel& m, FeProfileMatrix& K, std::vector<int>& order, std::vector<FeLoadRow>& loads)
{
    PlateRun run(m);
    const bool built = run.BuildSystem();
    K = run.Matrix();
    order = run.SolveOrder();
    loads = run.Loads();
    return built;
}

bool AssemblePlateFe(DesignModel& m, FeBandMatrix& K, std::vector<FeLoadRow>& loads)
{
    FeProfileMatrix profile;
    std::vector<int> order;
    const bool built = AssemblePlateFe(m, profile, order, loads);
    const int n = profile.Size();
    std::vector<int> dofOfRow(static_cast<std::size_t>(n));
    for (int d = 1; d <= n; ++d)
        dofOfRow[std::size_t(order[std::size_t(d)])] = d;
    int halfBandwidth = 0;
    for (int r = 0; r < n; ++r)
        for (int c = r; c <= profile.Last(r); ++c)
            if (profile.Get(r, c) != 0.0)
                halfBandwidth = std::max(halfBandwidth, std::abs(dofOfRow[std::size_t(r)] - dofOfRow[std::size_t(c)]));
    K = FeBandMatrix(n, halfBandwidth);
    for (int r = 0; r < n; ++r) {
        for (int c = r; c <= profile.Last(r); ++c) {
            const double value = profile.Get(r, c);
            if (value == 0.0)
                continue;
            K.At(dofOfRow[std::size_t(r)], dofOfRow[std::size_t(c)]) = value;
            K.At(dofOfRow[std::size_t(c)], dofOfRow[std::size_t(r)]) = value;
        }
    }
    return built;
}

bool SolvePlateFe(DesignModel& m)
{
    return SolvePlateFe(m, nullptr);
}

bool SolvePlateFe(DesignModel& m, std::vector<FeLoadRow>* solutions)
{
    PlateRun run(m);
    const bool solved = run.Run();
    if (solutions)
        *solutions = run.Loads();
    // The mesh arrays live until the end of the run that reads them.
    m.FENodeGrid.clear();
    m.FENodeState.clear();
    m.FEElements.clear();
    return solved;
}
