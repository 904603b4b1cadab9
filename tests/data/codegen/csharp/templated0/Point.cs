/// Point.cs - C#, No markers
/// tester of ACME
public struct Point 
{
   public int m_x;
   public int m_y;


}

/// end of Point.cs
