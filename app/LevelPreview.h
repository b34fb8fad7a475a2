#pragma once
// `emberknight preview --scene N OUT.png`: the whole level drawn small in one picture, for
// reviews and docs: every object's sprite and the terrain in place, trigger areas outlined in
// their layer's colour, and the route of each walking enemy drawn through its patrol points.
#include <iosfwd>
#include <string>

namespace ek {

struct PreviewOptions {
  int scene = 1;
  std::string out;           // the PNG to write
  std::string data;          // the data folder
  float pixelsPerUnit = 16;  // a quarter of the game's 64; lowered when the picture would be too big
};

// Exit codes: 0 written; 1 the scene was refused; 2 a wrong value (the file cannot be written).
int SavePreview(const PreviewOptions& options, std::ostream& out, std::ostream& err);

}  // namespace ek
