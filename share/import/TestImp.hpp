// A small class to try Import Code with.
class TestImp
{
public:
    TestImp();
    int GetCount() const;

private:
    int m_count;
};
