// A small class to try Import Code with.
public class TestImp
{
    private int count;

    public int GetCount()
    {
        return count;
    }
}
