/// Shape.cs - C#, No markers
/// tester of ACME
using System;


namespace Geo
{

/// The root of all shapes.
public abstract class Shape 
{
   public abstract double Area()
   ;
   
   public virtual string Describe()
   { return m_name;
   }

   

   /// The shown name.
   protected string m_name;


   public string get_name() { return m_name; }  //+noeng

   public void set_name(string _val) { m_name = _val; }  //+noeng

}

} // namespace Geo

/// end of Shape.cs
