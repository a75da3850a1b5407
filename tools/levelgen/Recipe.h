#pragma once

#include "Track.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// Recipes: one level per line, "Name: token token ...". Tokens (numbers in metres and degrees):
//   w<W>          road width from here on
//   s<L>[:<v>]    straight, optional route speed
//   l<A>:<R>      turn left A degrees on radius R; r<A>:<R> turns right
//   u<L>:<H>[:<v>] slope over L rising H (negative H descends)
//   j<K>:<H>:<G>  jump: kicker K long and H high, gap G, landing ramp
//   b<L>          railed bridge
//   h<L>          half-pipe
//   v<L>:<B>      wall ride banking up to B degrees (negative banks the other way)
//   x<L>:<N>      slalom round N obstacles
//   c<L>:<N>[:<lane>] parking lane between cones
//   g             gate (checkpoint)
//   y             sky gate: a new sky and extra time (where the road heads 0 degrees)
//   k             parking bay
//   p             a spawn spot (the character chain's)
//   e             an ending point of the character chain
// Lines starting with '#' are comments.
namespace levelgen {

struct Recipe {
    std::string name;
    std::vector<std::string> tokens;
    int line = 0;
};

inline std::vector<Recipe> ReadRecipes(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<Recipe> out;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        if (text.empty() || text[0] == '#') continue;
        const auto colon = text.find(':');
        if (colon == std::string::npos)
            throw std::runtime_error(path + ":" + std::to_string(line) + ": expected 'Name: tokens'");
        Recipe r{text.substr(0, colon), {}, line};
        std::istringstream tokens(text.substr(colon + 1));
        for (std::string t; tokens >> t;)
            r.tokens.push_back(t);
        out.push_back(std::move(r));
    }
    return out;
}

// Applies a recipe to a track; spots ('p') are appended to `spots`.
inline void Apply(const Recipe& recipe, const std::string& file, Track& track,
                  std::vector<Frame>* spots = nullptr) {
    for (const std::string& token : recipe.tokens) {
        const std::string where =
            file + ":" + std::to_string(recipe.line) + ": " + recipe.name + ": '" + token + "'";
        std::vector<float> n;
        std::istringstream args(token.substr(1));
        for (std::string part; std::getline(args, part, ':');) {
            try {
                std::size_t used = 0;
                n.push_back(std::stof(part, &used));
                if (used != part.size()) throw std::invalid_argument(part);
            } catch (const std::exception&) {
                throw std::runtime_error(where + ": not a number");
            }
        }
        auto need = [&](std::size_t lo, std::size_t hi) {
            if (n.size() < lo || n.size() > hi) throw std::runtime_error(where + ": wrong number of values");
        };
        switch (token[0]) {
        case 'w':
            need(1, 1);
            track.Width(n[0]);
            break;
        case 's':
            need(1, 2);
            n.size() == 2 ? track.Straight(n[0], n[1]) : track.Straight(n[0]);
            break;
        case 'l':
            need(2, 2);
            track.Turn(-n[0], n[1]);
            break;
        case 'r':
            need(2, 2);
            track.Turn(n[0], n[1]);
            break;
        case 'u':
            need(2, 3);
            n.size() == 3 ? track.Slope(n[0], n[1], n[2]) : track.Slope(n[0], n[1]);
            break;
        case 'j':
            need(3, 3);
            track.Jump(n[0], n[1], n[2]);
            break;
        case 'b':
            need(1, 1);
            track.Bridge(n[0]);
            break;
        case 'h':
            need(1, 1);
            track.HalfPipe(n[0]);
            break;
        case 'v':
            need(2, 2);
            track.WallRide(n[0], n[1]);
            break;
        case 'x':
            need(2, 2);
            track.Slalom(n[0], static_cast<int>(n[1]));
            break;
        case 'c':
            need(2, 3);
            n.size() == 3 ? track.Corridor(n[0], static_cast<int>(n[1]), n[2])
                          : track.Corridor(n[0], static_cast<int>(n[1]));
            break;
        case 'g':
            need(0, 0);
            track.Gate();
            break;
        case 'y':
            need(0, 0);
            track.Sky();
            break;
        case 'k':
            need(0, 0);
            track.ParkingBay();
            break;
        case 'p':
            need(0, 0);
            if (!spots) throw std::runtime_error(where + ": spots are for the character map only");
            spots->push_back(track.here());
            break;
        case 'e':
            need(0, 0);
            if (!spots) throw std::runtime_error(where + ": ending points are for the character map only");
            track.EndingPoint();
            break;
        default:
            throw std::runtime_error(where + ": unknown piece");
        }
    }
}

} // namespace levelgen
