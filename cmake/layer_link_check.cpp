// Linked with every object of one layer and only the layers it depends on: if the program
// links, the layer uses nothing above it.
int main() {
    return 0;
}
