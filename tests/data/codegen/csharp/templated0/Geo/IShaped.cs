/// IShaped.cs - C#, No markers
/// tester of ACME
namespace Geo
{

public interface IShaped 
{
   int Sides()
   ;
   

}

} // namespace Geo

/// end of IShaped.cs
