// A program linked like qxboard that does nothing: the baseline of the
// renderer's start-up benchmark (scripts/bench.d/qxboard_temp.sh).
int main() { return 0; }
