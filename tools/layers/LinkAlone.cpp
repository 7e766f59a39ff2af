// Linked with every object file of one library and only the libraries below it, so that a call
// from that library into a library above it fails to link. Never run.
int main()
{
    return 0;
}
