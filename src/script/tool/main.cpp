// runeweave: the language's developer tool.
int main() { return 2; }
