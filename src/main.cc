// Placeholder until the driver lands: the real entry point builds the host
// and runs the driver or a headless job.
int main() { return 0; }
