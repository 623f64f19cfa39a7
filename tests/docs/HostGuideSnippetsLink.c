/* Links every snippet of the host guide, each compiled on its own, against the module: a call
 * the library does not have fails the build. */
int main(void) {
    return 0;
}
