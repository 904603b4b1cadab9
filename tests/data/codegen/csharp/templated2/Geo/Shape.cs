/// Shape.cs - C#, Full markers
/// tester of ACME
//#UBLK-BEG-HEADER
//#UBLK-END-HEADER


using System;


namespace Geo
{

/// The root of all shapes.
public abstract class Shape 
{
//#UBLK-BEG-CLASSDEF kv:00000000-0000-0000-0000-000000000051
//#UBLK-END-CLASSDEF

   public abstract double Area()
   //#UBLK-BEG-METHOD kv:00000000-0000-0000-0000-000000000053
   ;
   //#UBLK-END-METHOD

   public virtual string Describe()
   //#UBLK-BEG-METHOD kv:00000000-0000-0000-0000-000000000054
   { return m_name;
   }

   //#UBLK-END-METHOD


   /// The shown name.
   // attr=kv:00000000-0000-0000-0000-000000000052
   protected string m_name;


   public string get_name() { return m_name; }  //+noeng

   public void set_name(string _val) { m_name = _val; }  //+noeng

//#UBLK-BEG-CLASSMEMB kv:00000000-0000-0000-0000-000000000051
//#UBLK-END-CLASSMEMB
}

} // namespace Geo

//#UBLK-BEG-GLOBAL
//#UBLK-END-GLOBAL

/// end of Shape.cs
