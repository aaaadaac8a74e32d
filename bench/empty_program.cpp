// The floor of a whole-process start: a program linked with the same libraries as first-key and
// the replay, loaded and ended without doing anything.
int main() {
  return 0;
}
