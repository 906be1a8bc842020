// Problem 3: routes on the road map of figure 1.
//
// The map is rebuilt here as a graph and every route is walked out one by one,
// so a wrong road in the table or a wrong movement rule shows up as a wrong
// answer.  The table must match content/tools/make_figure1.py.

#include "paperanswers.h"

#include <QList>
#include <QVector>

#include <functional>

namespace {

// East-west roads, north to south; their east ends are A, B, C, D.
constexpr int RoadCount = 4;

// North-south roads, column by column from west to east: the gaps each column
// bridges (0 = between A and B, 1 = B-C, 2 = C-D).
const QVector<QVector<int>> Columns = {
    {0, 1, 2},
    {2},
    {1, 2},
    {0},
    {0, 1, 2},
    {2},
    {1},
    {0},
    {1},
    {2},
};

enum class Heading { East, North, South };

struct Segment {
    int from;
    int to;
    Heading heading;   // direction of travel from 'from' to 'to'
    bool northSouth;
    int column;        // column of a north-south road, -1 otherwise
    int gap;           // gap of a north-south road, -1 otherwise
};

struct RoadMap {
    int start = -1;                  // P
    QVector<int> endOf;              // east end of each road: A, B, C, D
    int nodeCount = 0;
    QVector<Segment> segments;       // each road once, from west/north end
};

// Nodes: P; then every crossing of road r with column k; then the east ends.
RoadMap buildMap()
{
    RoadMap map;
    const int columns = Columns.size();
    auto crossing = [columns](int road, int column) { return 1 + road * columns + column; };

    map.start = 0;
    map.nodeCount = 1 + RoadCount * columns;
    for (int r = 0; r < RoadCount; ++r)
        map.endOf.append(map.nodeCount++);

    // P is the west end of road A; roads B, C, D begin at the first column.
    map.segments.append({map.start, crossing(0, 0), Heading::East, false, -1, -1});
    for (int r = 0; r < RoadCount; ++r) {
        for (int k = 0; k + 1 < columns; ++k)
            map.segments.append({crossing(r, k), crossing(r, k + 1), Heading::East, false, -1, -1});
        map.segments.append({crossing(r, columns - 1), map.endOf[r], Heading::East, false, -1, -1});
    }
    for (int k = 0; k < columns; ++k)
        for (int g : Columns[k])
            map.segments.append({crossing(g, k), crossing(g + 1, k), Heading::South, true, k, g});
    return map;
}

enum class Rule {
    EastSouth,       // rule I: east-west roads eastward, north-south roads southward
    EastNorthSouth,  // rule II: north-south roads either way, no point twice
};

struct Move {
    int to;
    int segment;
};

// The moves a walker may make from each node under a rule.
QVector<QVector<Move>> movesFor(const RoadMap &map, Rule rule)
{
    QVector<QVector<Move>> moves(map.nodeCount);
    for (int i = 0; i < map.segments.size(); ++i) {
        const Segment &s = map.segments[i];
        // East-west roads: eastward only, under both rules.
        // North-south roads: southward; northward as well under rule II.
        moves[s.from].append({s.to, i});
        if (s.northSouth && rule == Rule::EastNorthSouth)
            moves[s.to].append({s.from, i});
    }
    return moves;
}

// Every route from the start to 'target' (a route never passes a point twice),
// each given as the list of its segments.
QList<QVector<int>> routes(const RoadMap &map, Rule rule, int target)
{
    const QVector<QVector<Move>> moves = movesFor(map, rule);
    QList<QVector<int>> found;
    QVector<bool> visited(map.nodeCount, false);
    QVector<int> path;

    std::function<void(int)> walk = [&](int node) {
        if (node == target) {
            found.append(path);
            return;
        }
        for (const Move &m : moves[node]) {
            if (visited[m.to])
                continue;
            visited[m.to] = true;
            path.append(m.segment);
            walk(m.to);
            path.removeLast();
            visited[m.to] = false;
        }
    };
    visited[map.start] = true;
    walk(map.start);
    return found;
}

// The easternmost north-south road between C and D.
int easternmostCD(const RoadMap &map)
{
    int best = -1;
    for (int i = 0; i < map.segments.size(); ++i) {
        const Segment &s = map.segments[i];
        if (s.northSouth && s.gap == 2 && (best < 0 || s.column > map.segments[best].column))
            best = i;
    }
    return best;
}

} // namespace

QMap<int, QString> problem3Answers()
{
    const RoadMap map = buildMap();
    const int A = map.endOf[0], B = map.endOf[1], C = map.endOf[2], D = map.endOf[3];

    // (1) rule I, P to C.
    const qint64 toC = routes(map, Rule::EastSouth, C).size();

    // (2) rule I, P to D: those through the easternmost C-D road, then all.
    const QList<QVector<int>> toD = routes(map, Rule::EastSouth, D);
    const int last = easternmostCD(map);
    qint64 viaLast = 0;
    for (const QVector<int> &r : toD)
        if (r.contains(last))
            ++viaLast;

    // (3) rule I, P to B.
    const qint64 toB = routes(map, Rule::EastSouth, B).size();

    // (4) rule II, P to any of A, B, C, D.
    qint64 all = 0;
    for (int end : {A, B, C, D})
        all += routes(map, Rule::EastNorthSouth, end).size();

    QMap<int, QString> answers;
    answers.insert(21, QString::number(toC));
    answers.insert(22, QString::number(viaLast));
    answers.insert(23, QString::number(toD.size()));
    answers.insert(24, QString::number(toB));
    answers.insert(25, QString::number(all));
    return answers;
}
