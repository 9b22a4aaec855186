#include "post/cli.h"

int main(int argc, char** argv) { return qx::post::RunQxpost(argc, argv); }
