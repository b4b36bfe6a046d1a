// A library built as libmapvane was before its exports were kept to the API: beside
// its function of namespace mapvane, an internal function and a mutable global leak.
namespace mapvane {
int answer() { return 42; }
}  // namespace mapvane

int internalCounter = 0;
int internalStep() { return ++internalCounter; }
