/* A small source to try Import Code with. */
struct TestImp
{
    int count;
};

int TestImpCount(const struct TestImp* imp)
{
    return imp->count;
}
