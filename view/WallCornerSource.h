#pragma once

#include <vector>

class HomeWall;

// What a wall gives the corners that the walls joined to it draw: its thickness, offset
// and direction, the way it runs and its joints. Positions do not count: a corner takes
// the side a joined wall leaves to, not where it stands.
class WallCornerSource
{
public:
    explicit WallCornerSource(const HomeWall* wall);

    // Takes the wall's state now; true when it differs from the one held.
    bool retake(const HomeWall* wall);

private:
    struct Joint
    {
        int component;
        const HomeWall* wall;
        int wallComponent;
    };

    bool same(const HomeWall* wall) const;

    float m_thickness = 0;
    float m_offset = 0;
    int m_direction = 0;
    // The sign of the run from position1 to position2 along x and along y: a wall of no
    // length leaves to neither side.
    int m_wayX = 0;
    int m_wayY = 0;
    std::vector<Joint> m_joints;
};
