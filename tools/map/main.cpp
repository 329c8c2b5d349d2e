// main.cpp — quarrion-map: previews of seeds, saves and the texture atlas.
int main() { return 2; }
