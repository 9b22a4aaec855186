#include <string>
#include <vector>

#include "pgn/qxpgn_cli.h"

int main(int argc, char** argv) {
  return qx::pgn::RunQxpgn(
      std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}
