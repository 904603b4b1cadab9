// Base.java - Java, Full markers
// Korvanta 6.1, 07 Mar 2025 09:05, tester of ACME
package geo;

//#UBLK-BEG-HEADER
//#UBLK-END-HEADER


/**
 * The root of all shapes.
 */
public abstract class Base
{
//#UBLK-BEG-CLASSDEF kv:00000000-0000-0000-0000-000000000051
//#UBLK-END-CLASSDEF

   /**
    * The shown name.
    */
   // attr=kv:00000000-0000-0000-0000-000000000052
   protected String m_name;
   // attr=kv:00000000-0000-0000-0000-000000000053
   public static final int m_COUNT = 0;
   // attr=kv:00000000-0000-0000-0000-000000000054
   @SuppressWarnings("unused")
   private double m_area;


   public abstract double getArea()
   //#UBLK-BEG-METHOD kv:00000000-0000-0000-0000-000000000055
   ;
   //#UBLK-END-METHOD


   public String get_name() { return m_name; }  //+noeng
   public double get_area() { return m_area; }  //+noeng

   public void set_name(String _val) { m_name = _val; }  //+noeng
   public void set_area(double _val) { m_area = _val; }  //+noeng

//#UBLK-BEG-CLASSMEMB kv:00000000-0000-0000-0000-000000000051
//#UBLK-END-CLASSMEMB
}

//#UBLK-BEG-GLOBAL
//#UBLK-END-GLOBAL

// end of Base.java
