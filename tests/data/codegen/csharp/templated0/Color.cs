/// Color.cs - C#, No markers
/// tester of ACME
public enum Color 
{
   A,

   /// The second.
   B,
   C = 5

}

/// end of Color.cs
