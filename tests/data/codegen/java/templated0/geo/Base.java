// Base.java - Java, No markers
// Korvanta 6.1, 07 Mar 2025 09:05, tester of ACME
package geo;

/**
 * The root of all shapes.
 */
public abstract class Base
{
   /**
    * The shown name.
    */
   protected String m_name;
   public static final int m_COUNT = 0;
   @SuppressWarnings("unused")
   private double m_area;


   public abstract double getArea();
   
   public String get_name() { return m_name; }  //+noeng
   public double get_area() { return m_area; }  //+noeng

   public void set_name(String _val) { m_name = _val; }  //+noeng
   public void set_area(double _val) { m_area = _val; }  //+noeng

}

// end of Base.java
