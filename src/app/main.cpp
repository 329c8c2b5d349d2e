// main.cpp — the entry point.
int main() { return 0; }
